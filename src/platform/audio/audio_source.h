#pragma once
// AudioSource: a component that plays a clip (music is a source with a looping clip) and
// any number of overlapping one-shots. Sound runs on real time: a time scale of 0 does
// not pause it.
#include <memory>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/core/component.h"

namespace tw {

class AudioClip;

/// Lifetime: a component; its sounds stop when it is disabled or destroyed.
class AudioSource : public Component {
 public:
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  /// Another clip stops what plays, so the next Play starts the new clip from its start.
  void SetClip(std::shared_ptr<AudioClip> clip);
  float volume() const { return volume_; }
  /// 0..1; applies at once to the clip and the one-shots playing.
  void SetVolume(float volume);
  bool loop() const { return loop_; }
  /// Takes effect from the next Play.
  void SetLoop(bool loop) { loop_ = loop; }
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  bool playOnAwake = true;

  /// Starts the clip from its start; a paused clip resumes where it paused instead.
  /// Nothing (and a warning) without a clip or while the source is inactive.
  void Play();
  void Pause();
  /// Resumes a paused clip and paused one-shots where they paused.
  void UnPause();
  /// Stops the clip and every one-shot.
  void Stop();
  /// The clip is playing and not paused (one-shots do not count).
  bool isPlaying() const;
  bool isPaused() const;
  /// Plays the clip once at volume × volumeScale, alongside whatever else plays.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
  /// One-shots still sounding.
  int oneShotsPlaying() const;

  void OnEnable() override;
  void OnDisable() override;
  std::string_view TypeName() const override { return "AudioSource"; }

 private:
  struct Shot {
    VoiceId voice;
    float scale;
  };
  AudioDevice& device() const;
  // Warns and refuses without a clip or while inactive.
  bool CanPlay(const AudioClip* clip) const;
  float Effective(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
  void ApplyVolume();
  // Applies a device action to the clip's voice and every one-shot's.
  void EachVoice(void (AudioDevice::*action)(VoiceId));
  void Prune();

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  VoiceId voice_ = 0;
  std::vector<Shot> shots_;
};

}  // namespace tw

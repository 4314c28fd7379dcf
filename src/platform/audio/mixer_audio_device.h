#pragma once
// Sound through SDL_mixer: every clip is decoded into memory once (an Ogg clip when it first
// plays) and played on a mixer channel, music included, so music and effects pause, resume
// and overlap alike.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"

namespace tw {

/// Lifetime: owned by the Audio system; at most one open at a time (SDL_mixer is global).
class MixerAudioDevice final : public AudioDevice {
 public:
  /// Opens the sound output, or returns null with the reason in `error`.
  static std::unique_ptr<MixerAudioDevice> Open(std::string& error);
  ~MixerAudioDevice() override;
  MixerAudioDevice(const MixerAudioDevice&) = delete;
  MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

  std::string_view name() const override { return "SDL_mixer"; }
  std::shared_ptr<AudioClip> Load(const std::string& path) override;
  VoiceId Play(const AudioClip& clip, float volume, bool loop, bool oneShot) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  VoiceState State(VoiceId voice) const override;

 private:
  MixerAudioDevice() = default;
  // The channel a voice still owns, or -1 once it has finished or been replaced.
  int Channel(VoiceId voice) const;
  int StartOnFreeChannel(const AudioClip& clip, bool loop, float volume);

  std::vector<VoiceId> channelVoice_;  // which voice last started on each channel
  VoiceId next_ = 1;
  int frequency_ = 0, channels_ = 0, bytesPerFrame_ = 0;
};

}  // namespace tw

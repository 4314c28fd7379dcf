/*
 * Turns play, pause, mute and volume calls into device voices: one for the clip and a list for
 * overlapping one-shots. Voices end on the device without notice, so stored ids go stale, and
 * Prune drops them before a volume change or a new play. Disabling the component stops all its
 * voices; enabling it may start the clip.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"

namespace tw {

AudioDevice& AudioSource::device() const { return Audio::Of(engine()).device(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again leaves its voice playing.
  if (clip == clip_) return;
  if (voice_) {
    device().Stop(voice_);
    voice_ = 0;
  }
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

void AudioSource::ApplyVolume() {
  // With no voices the new value just waits in its field for the next play, and the audio system
  // is not looked up.
  if (!voice_ && shots_.empty()) return;
  Prune();
  if (voice_) device().SetVolume(voice_, Effective(1));
  // Each shot keeps its own scale: source volume 0.5 and scale 0.4 send 0.2, or 0 while muted.
  for (const Shot& s : shots_) device().SetVolume(s.voice, Effective(s.scale));
}

void AudioSource::Prune() {
  AudioDevice& d = device();
  if (voice_ && d.State(voice_) == VoiceState::Stopped) voice_ = 0;
  std::erase_if(shots_, [&](const Shot& s) { return d.State(s.voice) == VoiceState::Stopped; });
}

bool AudioSource::CanPlay(const AudioClip* clip) const {
  if (!clip) {
    log::Warn("audio: '{}' has no clip to play", gameObject()->Path());
    return false;
  }
  if (!isActiveAndEnabled()) {
    log::Warn("audio: '{}' is inactive and cannot play", gameObject()->Path());
    return false;
  }
  return true;
}

void AudioSource::Play() {
  if (!CanPlay(clip_.get())) return;
  AudioDevice& d = device();
  Prune();
  // Prune has already cleared a finished voice, so one still held here is either paused or
  // playing.
  if (voice_ && d.State(voice_) == VoiceState::Paused) {
    d.Resume(voice_);
    return;
  }
  // Without this stop the old voice would sound on with no id left to reach it.
  if (voice_) d.Stop(voice_);
  voice_ = d.Play(*clip_, Effective(1), loop_, false);
}

void AudioSource::EachVoice(void (AudioDevice::*action)(VoiceId)) {
  // Nothing to reach the device for (a source torn down with the engine gets here too).
  if (!voice_ && shots_.empty()) return;
  AudioDevice& d = device();
  if (voice_) (d.*action)(voice_);
  for (const Shot& s : shots_) (d.*action)(s.voice);
}

void AudioSource::Pause() { EachVoice(&AudioDevice::Pause); }

void AudioSource::UnPause() { EachVoice(&AudioDevice::Resume); }

void AudioSource::Stop() {
  EachVoice(&AudioDevice::Stop);
  // Forgetting the ids makes a second Stop do nothing.
  voice_ = 0;
  shots_.clear();
}

bool AudioSource::isPlaying() const {
  return voice_ && device().State(voice_) == VoiceState::Playing;
}

bool AudioSource::isPaused() const {
  return voice_ && device().State(voice_) == VoiceState::Paused;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!CanPlay(clip.get())) return;
  Prune();
  const float scale = std::max(volumeScale, 0.0f);
  // A device that cannot play returns 0, and then no shot is stored.
  if (VoiceId v = device().Play(*clip, Effective(scale), false, true)) shots_.push_back({v, scale});
}

int AudioSource::oneShotsPlaying() const {
  if (shots_.empty()) return 0;
  AudioDevice& d = device();
  return static_cast<int>(std::count_if(shots_.begin(), shots_.end(), [&](const Shot& s) {
    return d.State(s.voice) == VoiceState::Playing;
  }));
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace tw

/*
 * Simulates playback without sound: Play creates a voice, Tick moves it on by real seconds, and a
 * voice that reaches its length is erased. An id missing from the map therefore counts as stopped,
 * and actions on it do nothing. Changes made through calls are recorded and passed to the
 * listener, but a voice's natural end is not.
 */
#include "platform/audio/null_audio_device.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/ogg_stream.h"
#include "platform/log/log.h"

namespace tw {

std::shared_ptr<AudioClip> NullAudioDevice::Load(const std::string& path) {
  AudioClip::CheckReadable(path);
  // The bytes serve only to work out the length; passing this marks the owner that Play checks.
  return std::make_shared<AudioClip>(path, OggSeconds(path, ReadSoundFile(path)), this);
}

VoiceId NullAudioDevice::Play(const AudioClip& clip, float volume, bool loop, bool oneShot) {
  if (clip.device() != this) {
    log::Error("audio: '{}' was loaded by another device", clip.path());
    return 0;
  }
  const VoiceId id = next_++;
  Voice& v = voices_[id];
  v.clip = clip.path();
  v.length = clip.length();
  v.volume = volume;
  v.loop = loop;
  Record(v, oneShot ? AudioAction::OneShot : AudioAction::Play);
  return id;
}

NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId id) {
  auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : &it->second;
}

void NullAudioDevice::Pause(VoiceId id) {
  if (Voice* v = Find(id); v && !v->paused) {
    v->paused = true;
    Record(*v, AudioAction::Pause);
  }
}

void NullAudioDevice::Resume(VoiceId id) {
  if (Voice* v = Find(id); v && v->paused) {
    v->paused = false;
    Record(*v, AudioAction::Resume);
  }
}

void NullAudioDevice::Stop(VoiceId id) {
  if (Voice* v = Find(id)) {
    // Recorded before the erase, which destroys the voice v points to.
    Record(*v, AudioAction::Stop);
    voices_.erase(id);
  }
}

void NullAudioDevice::SetVolume(VoiceId id, float volume) {
  // Setting the same volume again adds no record.
  if (Voice* v = Find(id); v && v->volume != volume) {
    v->volume = volume;
    Record(*v, AudioAction::Volume);
  }
}

VoiceState NullAudioDevice::State(VoiceId id) const {
  auto it = voices_.find(id);
  if (it == voices_.end()) return VoiceState::Stopped;
  return it->second.paused ? VoiceState::Paused : VoiceState::Playing;
}

double NullAudioDevice::Position(VoiceId id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? -1 : it->second.position;
}

void NullAudioDevice::Tick(float realSeconds) {
  elapsed_ += realSeconds;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    bool done = false;
    if (!v.paused) {
      v.position += realSeconds;
      // A loop wraps: length 2, position 1.9 and a step of 0.3 give 0.2. A loop of zero length
      // takes the other branch and ends.
      if (v.loop && v.length > 0)
        v.position = std::fmod(v.position, v.length);
      else
        done = v.position >= v.length;
    }
    it = done ? voices_.erase(it) : std::next(it);
  }
}

void NullAudioDevice::Record(const Voice& v, AudioAction action) {
  AudioRecord r{clock_ ? clock_() : elapsed_, v.clip, action, v.volume, v.loop};
  records_.push_back(r);
  // The listener's reference points into records_, so it holds only until that vector grows or is
  // cleared.
  if (listener_) listener_(records_.back());
}

}  // namespace tw

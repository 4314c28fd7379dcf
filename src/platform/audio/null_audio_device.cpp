#include "platform/audio/null_audio_device.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/audio/audio_clip.h"
#include "platform/log/log.h"

namespace tw {

namespace {

std::uint64_t ReadLE(const unsigned char* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// The playing time of an Ogg Vorbis or Opus file: the last page's sample position over
// the stream's rate. Throws AudioError when the file is not such a stream.
double OggSeconds(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), {});
  constexpr std::size_t kHeader = 27;
  if (data.size() < kHeader || std::memcmp(data.data(), "OggS", 4) != 0)
    throw AudioError(path, "not an Ogg file");
  const std::size_t segments = data[26];
  const std::size_t body = kHeader + segments;
  if (data.size() < body + 19) throw AudioError(path, "truncated Ogg header");
  const unsigned char* packet = data.data() + body;
  double rate = 0;
  std::uint64_t skip = 0;
  if (std::memcmp(packet, "\x01vorbis", 7) == 0) {
    rate = static_cast<double>(ReadLE(packet + 12, 4));
  } else if (std::memcmp(packet, "OpusHead", 8) == 0) {
    rate = 48000;  // Opus positions count at 48 kHz whatever the input rate was
    skip = ReadLE(packet + 10, 2);
  } else {
    throw AudioError(path, "an Ogg stream that is neither Vorbis nor Opus");
  }
  if (rate <= 0) throw AudioError(path, "a sample rate of 0");
  const std::uint32_t serial = static_cast<std::uint32_t>(ReadLE(data.data() + 14, 4));
  // The last page of this stream with a known position.
  for (std::size_t at = data.size() - kHeader + 1; at-- > 0;) {
    const unsigned char* page = data.data() + at;
    if (std::memcmp(page, "OggS", 4) != 0 || ReadLE(page + 14, 4) != serial) continue;
    const std::uint64_t granule = ReadLE(page + 6, 8);
    if (granule == ~std::uint64_t{0}) continue;
    return static_cast<double>(granule > skip ? granule - skip : 0) / rate;
  }
  throw AudioError(path, "no audio in the Ogg stream");
}

}  // namespace

std::shared_ptr<AudioClip> NullAudioDevice::Load(const std::string& path) {
  AudioClip::CheckReadable(path);
  return std::make_shared<AudioClip>(path, OggSeconds(path), this);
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
    Record(*v, AudioAction::Stop);
    voices_.erase(id);
  }
}

void NullAudioDevice::SetVolume(VoiceId id, float volume) {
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
  if (listener_) listener_(records_.back());
}

}  // namespace tw

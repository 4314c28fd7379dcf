#include "platform/audio/mixer_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/ogg_stream.h"
#include "platform/log/log.h"

namespace tw {

namespace {
constexpr int kStartChannels = 32;
// Enough for any burst of effects; past this a new sound is dropped and logged.
constexpr int kMaxChannels = 128;
// StartOnFreeChannel's answer for a clip that cannot be decoded.
constexpr int kUndecodable = -2;

class MixerClip final : public AudioClip {
 public:
  MixerClip(std::string path, double seconds, const void* device, Mix_Chunk* chunk)
      : AudioClip(std::move(path), seconds, device), chunk_(chunk) {}
  /// A clip decoded when it first plays, from the file's bytes read at load.
  MixerClip(std::string path, double seconds, const void* device, std::vector<unsigned char> encoded)
      : AudioClip(std::move(path), seconds, device), encoded_(std::move(encoded)) {}
  // Freeing after the device closed is safe: SDL_mixer then only releases the memory.
  ~MixerClip() override { Mix_FreeChunk(chunk_); }

  /// The decoded sound, or null (logged once) when it cannot be decoded.
  Mix_Chunk* chunk() const {
    if (chunk_ || encoded_.empty()) return chunk_;
    SDL_RWops* rw = SDL_RWFromConstMem(encoded_.data(), static_cast<int>(encoded_.size()));
    chunk_ = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk_) log::Error("audio: cannot decode '{}': {}", path(), rw ? Mix_GetError() : SDL_GetError());
    encoded_.clear();
    encoded_.shrink_to_fit();
    return chunk_;
  }

 private:
  mutable Mix_Chunk* chunk_ = nullptr;
  mutable std::vector<unsigned char> encoded_;  // until the first play
};

int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = fmt::format("SDL audio: {}", SDL_GetError());
    return nullptr;
  }
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
    error = fmt::format("SDL_mixer has no Ogg support: {}", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = fmt::format("SDL_mixer: {}", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerAudioDevice> d(new MixerAudioDevice());
  Uint16 format = 0;
  Mix_QuerySpec(&d->frequency_, &format, &d->channels_);
  d->bytesPerFrame_ = (SDL_AUDIO_BITSIZE(format) / 8) * d->channels_;
  d->channelVoice_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kStartChannels)), 0);
  return d;
}

MixerAudioDevice::~MixerAudioDevice() {
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> MixerAudioDevice::Load(const std::string& path) {
  AudioClip::CheckReadable(path);
  // Decoding every clip at load held the first screens back by the decoding of every sound
  // and both music tracks. A whole, undamaged Ogg stream waits for its first play; anything
  // else is decoded now, so that its error still comes at load.
  std::vector<unsigned char> bytes = ReadSoundFile(path);
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) throw AudioError(path, "too large");
  if (OggPagesIntact(bytes)) {
    try {
      const double seconds = OggSeconds(path, bytes);
      return std::make_shared<MixerClip>(path, seconds, this, std::move(bytes));
    } catch (const AudioError&) {
      // Not Vorbis or Opus: the decoder decides below.
    }
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) throw AudioError(path, SDL_GetError());
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
  if (!chunk) throw AudioError(path, Mix_GetError());
  const double seconds =
      bytesPerFrame_ > 0 && frequency_ > 0
          ? static_cast<double>(chunk->alen) / bytesPerFrame_ / frequency_ : 0;
  return std::make_shared<MixerClip>(path, seconds, this, chunk);
}

int MixerAudioDevice::StartOnFreeChannel(const AudioClip& clip, bool loop, float volume) {
  auto freeChannel = [&] {
    for (int ch = 0; ch < static_cast<int>(channelVoice_.size()); ++ch)
      if (!Mix_Playing(ch)) return ch;
    return -1;
  };
  int ch = freeChannel();
  if (ch < 0 && static_cast<int>(channelVoice_.size()) < kMaxChannels) {
    const int more = std::min(kMaxChannels, static_cast<int>(channelVoice_.size()) * 2);
    channelVoice_.resize(static_cast<std::size_t>(Mix_AllocateChannels(more)), 0);
    ch = freeChannel();
  }
  if (ch < 0) return -1;
  Mix_Chunk* chunk = static_cast<const MixerClip&>(clip).chunk();
  if (!chunk) return kUndecodable;
  // The volume goes on before the sound starts, or its first buffer plays at the
  // channel's previous volume.
  Mix_Volume(ch, MixVolume(volume));
  return Mix_PlayChannel(ch, chunk, loop ? -1 : 0);
}

VoiceId MixerAudioDevice::Play(const AudioClip& clip, float volume, bool loop, bool /*oneShot*/) {
  if (clip.device() != this) {
    log::Error("audio: '{}' was loaded by another device", clip.path());
    return 0;
  }
  const int ch = StartOnFreeChannel(clip, loop, volume);
  if (ch == kUndecodable) return 0;  // the clip has said why, once
  if (ch < 0) {
    log::Warn("audio: '{}' not played: every channel is busy or {}", clip.path(), Mix_GetError());
    return 0;
  }
  const VoiceId id = next_++;
  channelVoice_[static_cast<std::size_t>(ch)] = id;
  return id;
}

int MixerAudioDevice::Channel(VoiceId voice) const {
  if (voice == 0) return -1;
  auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
  if (it == channelVoice_.end()) return -1;
  const int ch = static_cast<int>(it - channelVoice_.begin());
  return Mix_Playing(ch) ? ch : -1;
}

void MixerAudioDevice::Pause(VoiceId v) {
  if (int ch = Channel(v); ch >= 0) Mix_Pause(ch);
}
void MixerAudioDevice::Resume(VoiceId v) {
  if (int ch = Channel(v); ch >= 0) Mix_Resume(ch);
}
void MixerAudioDevice::Stop(VoiceId v) {
  if (int ch = Channel(v); ch >= 0) Mix_HaltChannel(ch);
}
void MixerAudioDevice::SetVolume(VoiceId v, float volume) {
  if (int ch = Channel(v); ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

VoiceState MixerAudioDevice::State(VoiceId v) const {
  const int ch = Channel(v);
  if (ch < 0) return VoiceState::Stopped;
  return Mix_Paused(ch) ? VoiceState::Paused : VoiceState::Playing;
}

// ---------------------------------------------------------------- choosing a device

const char* AudioActionName(AudioAction action) {
  switch (action) {
    case AudioAction::Play: return "play";
    case AudioAction::OneShot: return "oneshot";
    case AudioAction::Pause: return "pause";
    case AudioAction::Resume: return "resume";
    case AudioAction::Stop: return "stop";
    case AudioAction::Volume: return "volume";
  }
  return "?";
}

std::unique_ptr<AudioDevice> OpenAudioDevice() {
  std::string why;
  if (auto mixer = MixerAudioDevice::Open(why)) return mixer;
  log::Warn("audio: no sound output ({}); the game plays silently", why);
  return std::make_unique<NullAudioDevice>();
}

}  // namespace tw

#pragma once
// The sound output the game plays through: SDL_mixer when there is a sound device, a
// silent recorder otherwise (and always in headless runs and tests).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tw {

class AudioClip;

/// One playing sound on a device; 0 is none. Ids are never reused.
using VoiceId = std::uint32_t;
enum class VoiceState { Stopped, Playing, Paused };
enum class AudioAction { Play, OneShot, Pause, Resume, Stop, Volume };
const char* AudioActionName(AudioAction action);

/// Lifetime: owned by the Audio system. Main thread only.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual std::string_view name() const = 0;
  /// Reads and decodes a sound file. Throws AudioError naming the path.
  virtual std::shared_ptr<AudioClip> Load(const std::string& path) = 0;
  /// Starts the clip from its beginning on a free voice; 0 when it cannot (logged).
  /// `oneShot` only tells the record what kind of play it was.
  virtual VoiceId Play(const AudioClip& clip, float volume, bool loop, bool oneShot) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual VoiceState State(VoiceId voice) const = 0;
  /// Once a frame with the real seconds that passed; game time scale plays no part.
  virtual void Tick(float /*realSeconds*/) {}
};

/// SDL_mixer when it opens, else the null device after one log line saying why.
std::unique_ptr<AudioDevice> OpenAudioDevice();

}  // namespace tw

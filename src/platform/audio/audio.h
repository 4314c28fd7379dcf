#pragma once
// Audio: the engine's sound device and its clip cache.
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/core/engine.h"

namespace tw {

class NullAudioDevice;

/// Lifetime: an engine system, owned by the Engine. Starts with the null device, so the
/// game runs without sound output; the desktop front end opens the real one.
class Audio final : public EngineSystem {
 public:
  explicit Audio(Engine& engine);
  ~Audio() override;
  static Audio& Of(Engine& engine);

  /// SDL_mixer, or the null device after one log line; true when sound really plays.
  bool OpenOutput();
  /// Replaces the device. Refused (false, logged) once a clip has been loaded, since
  /// clips belong to the device that decoded them.
  bool SetDevice(std::unique_ptr<AudioDevice> device);
  AudioDevice& device() { return *device_; }
  /// The recording device, or null while real output is open.
  NullAudioDevice* recorder();

  /// The clip at `path`, loaded once. Throws AudioError naming the path.
  std::shared_ptr<AudioClip> LoadClip(const std::string& path);

  void BeginFrame(Engine& engine) override;

 private:
  Engine& engine_;
  std::unique_ptr<AudioDevice> device_;
  std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
};

}  // namespace tw

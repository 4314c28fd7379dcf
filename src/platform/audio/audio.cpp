#include "platform/audio/audio.h"

#include "platform/audio/null_audio_device.h"
#include "platform/log/log.h"

namespace tw {

Audio::Audio(Engine& engine) : engine_(engine) { SetDevice(std::make_unique<NullAudioDevice>()); }

Audio::~Audio() {
  // Clips free their samples through the device, so they go first.
  clips_.clear();
}

Audio& Audio::Of(Engine& engine) {
  if (Audio* a = engine.GetSystem<Audio>()) return *a;
  return *engine.AddSystem(std::make_unique<Audio>(engine));
}

bool Audio::OpenOutput() {
  SetDevice(OpenAudioDevice());
  return recorder() == nullptr;
}

bool Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
  if (!device) return false;
  if (!clips_.empty()) {
    log::Error("audio: cannot switch to the {} device after clips were loaded", device->name());
    return false;
  }
  device_ = std::move(device);
  // Recorded sounds carry game time, the clock every other event of a run is stamped with.
  if (NullAudioDevice* rec = recorder()) rec->SetRecordClock([this] { return engine_.time().time; });
  return true;
}

NullAudioDevice* Audio::recorder() { return dynamic_cast<NullAudioDevice*>(device_.get()); }

std::shared_ptr<AudioClip> Audio::LoadClip(const std::string& path) {
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  auto clip = device_->Load(path);
  clips_.emplace(path, clip);
  return clip;
}

void Audio::BeginFrame(Engine& engine) { device_->Tick(engine.time().unscaledDeltaTime); }

}  // namespace tw

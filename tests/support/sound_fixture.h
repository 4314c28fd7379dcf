#pragma once
// The sound service as the game builds it, from content/templates/audio_manager.json, on
// a real preferences store, with the null device's record and the reports of what played.
#include <memory>
#include <string>
#include <vector>

#include "game_core/core_services.h"
#include "game_core/ui_hooks.h"
#include "platform/audio/audio.h"
#include "platform/audio/null_audio_device.h"
#include "platform/content/component_registry.h"
#include "platform/content/content_path.h"
#include "platform/content/template_library.h"
#include "platform/core/engine.h"
#include "platform/platform_setup.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/remote_config.h"
#include "screens/ui_framework_components.h"
#include "sound/audio_manager.h"

namespace tw::test {

inline const ComponentRegistry& SoundRegistry() {
  static ComponentRegistry registry;
  static const bool registered = [] {
    RegisterPlatformComponents(registry);
    RegisterUiFrameworkComponents(registry);
    return true;
  }();
  (void)registered;
  return registry;
}

/// Attaches a store in `dir` to `engine`, places the sound service and listens to it.
class SoundRig {
 public:
  SoundRig(Engine& engine, const std::filesystem::path& dir) : engine_(engine), library_(ContentRoot(), SoundRegistry()) {
    CoreServices::Attach(engine, std::make_unique<PrefsStore>(dir)).keepLog = true;
    UiHooks::Of(engine).AddSoundListener([this](const SoundChange& c) {
      std::string line = (c.music ? "music " : "sound ") + std::string(c.type);
      if (c.music) line += " " + std::string(c.action);
      reports.push_back(line);
    });
  }
  /// The service from its template; a second call gives the first service.
  AudioManager* Place() {
    library_.Load("templates/audio_manager.json").Instantiate(engine_);
    return AudioManager::Instance();
  }
  PrefsStore& prefs() { return CoreServices::Prefs(engine_); }
  NullAudioDevice& device() { return *Audio::Of(engine_).recorder(); }
  /// "play music/bg_music.ogg": each record's action and the clip's last two path parts.
  std::vector<std::string> Played() const {
    std::vector<std::string> out;
    for (const AudioRecord& r : Audio::Of(engine_).recorder()->records()) {
      auto p = std::filesystem::path(r.clip);
      out.push_back(std::string(AudioActionName(r.action)) + " " + p.parent_path().filename().string() + "/" +
                    p.filename().string());
    }
    return out;
  }

  std::vector<std::string> reports;

 private:
  Engine& engine_;
  TemplateLibrary library_;
};

}  // namespace tw::test

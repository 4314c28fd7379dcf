#pragma once
// The game scene's front screens and popups from their real content templates, over the
// real services: the preferences store, progress, text table, sound and the local ads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game_core/core_services.h"
#include "game_core/data_game.h"
#include "game_core/data_manager.h"
#include "game_core/level_manager.h"
#include "game_core/observer.h"
#include "game_core/pool_controller.h"
#include "localisation/localisation_components.h"
#include "localisation/localisation_system.h"
#include "platform/content/template_library.h"
#include "platform/platform_setup.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/render_system.h"
#include "platform/services/remote_config.h"
#include "platform/ui/button.h"
#include "screens/home_screen_components.h"
#include "screens/popup_manager.h"
#include "screens/screen_manager.h"
#include "screens/ui_framework_components.h"
#include "services/ads_manager.h"
#include "support/services_fixture.h"
#include "sound/audio_manager.h"

namespace tw::test {

inline void RegisterFrontScreenTypes() {
  ComponentRegistry& registry = ComponentRegistry::Default();
  RegisterPlatformComponents(registry);
  RegisterUiFrameworkComponents(registry);
  RegisterLocalisationComponents(registry);
  RegisterHomeScreenComponents(registry);
}

/// One run of the game scene's front end. Prefs given to Boot are stored before anything
/// loads, as a returning player's store would hold them.
class FrontScreens {
 public:
  explicit FrontScreens(LocalAdSettings ads = {}) : world(ads) {
    CoreServices::Attach(engine(), std::make_unique<PrefsStore>(world.dir.path())).keepLog = true;
    RegisterFrontScreenTypes();
  }
  ~FrontScreens() { AdsManager::actionRewarded = nullptr; }

  Engine& engine() { return world.ui.engine; }
  PrefsStore& prefs() { return CoreServices::Prefs(engine()); }

  /// The services, then the screens (only the start screen shown) and popups, then start.
  void Boot(const std::vector<std::pair<std::string, int>>& storedInts = {}) {
    for (const auto& [key, value] : storedInts) prefs().SetInt(key, value);
    Engine& e = engine();
    TemplateLibrary& library = TemplateLibrary::Of(e);
    e.BeginBatch();
    GameObject* services = e.CreateObject("Services");
    bus = services->AddComponent<Observer>();
    data = services->AddComponent<DataGame>();
    services->AddComponent<DataManager>()->dataList = {data};
    localisation = services->AddComponent<LocalisationSystem>();
    ads = services->AddComponent<AdsManager>(ValidAdsSettings());
    levels = services->AddComponent<LevelManager>();
    services->AddComponent<PoolController>();
    audio = library.Load("templates/audio_manager.json").Instantiate(e)->GetComponent<AudioManager>();

    GameObject* managers = e.CreateObject("Managers");
    screens = managers->AddComponent<ScreenManager>();
    popups = managers->AddComponent<PopupManager>();
    for (const char* name : kScreens) {
      GameObject* o = library.Load(std::string("templates/ui/") + name + ".json").Instantiate(e, world.ui.root());
      o->SetActive(std::string(name) == "screen_load");
      screens->arrScreens.emplace_back(o->GetComponent<ScreenBase>());
    }
    for (const char* name : kPopups) {
      GameObject* o = library.Load(std::string("templates/ui/") + name + ".json").Instantiate(e, world.ui.root());
      popups->arrPopups.emplace_back(o->GetComponent<PopupBase>());
    }
    e.EndBatch();
    Run(2);
  }

  void Run(int frames) { world.ui.Run(frames); }
  void RunSeconds(float s) { world.RunSeconds(s); }
  /// A finger down and up on the object's centre, through the real input path.
  void Tap(GameObject* o) {
    ASSERT_NE(o, nullptr);
    world.ui.fingers.Tap(world.ui.ScreenOf(o));
    world.ui.RunUntilIdle();
    Run(1);
  }
  template <class T>
  GameObject* ObjectOf(const Ref<T>& ref) const {
    return ref ? ref->gameObject() : nullptr;
  }
  /// Renders the scene to `name`.png in the shots folder; returns the file.
  std::filesystem::path Shot(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / "tw-front-screens";
    std::filesystem::create_directories(dir);
    const auto file = dir / (name + ".png");
    std::string error;
    EXPECT_TRUE(RenderSceneToPng(engine(), 1080, 1920, file.string(), &error)) << error;
    return file;
  }

  static constexpr const char* kScreens[] = {"screen_load", "screen_home", "screen_select_level", "screen_shop"};
  static constexpr const char* kPopups[] = {"popup_language", "popup_internet_connection"};

  ServicesWorld world;
  Observer* bus = nullptr;
  DataGame* data = nullptr;
  LocalisationSystem* localisation = nullptr;
  AdsManager* ads = nullptr;
  AudioManager* audio = nullptr;
  LevelManager* levels = nullptr;
  ScreenManager* screens = nullptr;
  PopupManager* popups = nullptr;
};

}  // namespace tw::test

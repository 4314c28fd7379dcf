// The game's two scenes from their real files, wired up as the binary wires them: the
// loading scene hands over to the game scene, which holds every service once, keeps them
// through a second load, and takes a cold start to the home screen.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/front_end.h"
#include "app/game_components.h"
#include "app/start_up.h"
#include "game_core/data_game.h"
#include "game_core/data_manager.h"
#include "game_core/level_manager.h"
#include "game_core/loading_control.h"
#include "game_core/observer.h"
#include "game_core/pool_controller.h"
#include "game_core/remote_settings.h"
#include "localisation/localisation_system.h"
#include "platform/content/component_registry.h"
#include "platform/content/content_error.h"
#include "platform/content/template_library.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/os/device.h"
#include "platform/platform_setup.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "screens/popup_manager.h"
#include "screens/screen_manager.h"
#include "services/ads_manager.h"
#include "services/analytics_manager.h"
#include "services/beacon_manager.h"
#include "sound/audio_manager.h"
#include "support/temp_dir.h"

namespace tw {
namespace {

void RegisterAllTypes() {
  RegisterPlatformComponents(ComponentRegistry::Default());
  app::RegisterGameComponents(ComponentRegistry::Default());
}

class GameScenes : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllTypes();
    ConnectSubsystems(engine);
    EventSystem::Of(engine);
    Device::Of(engine).SetNetwork(std::make_unique<ScriptedReachability>(true));
    Prefs::Of(engine).SetDataDir(dir.path().string());
    app::StartUp(engine, {.keepLog = true});
    app::RegisterScenes(engine);
  }
  ~GameScenes() override { AdsManager::actionRewarded = nullptr; }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
  }
  /// Plays frames until the game scene has taken over, as a cold start does.
  void ColdStart() {
    ASSERT_TRUE(engine.LoadScene("loading"));
    Frames(1);
    ASSERT_EQ(engine.activeScene().name(), "loading");
    for (int i = 0; i < 120 && engine.activeScene().name() != "game"; ++i) Frames(1);
    ASSERT_EQ(engine.activeScene().name(), "game");
    Frames(2);
  }
  /// Live components of type T anywhere in the engine, the surviving scene included.
  template <class T>
  int Live() {
    int n = 0;
    for (Component* c : engine.allComponents())
      if (dynamic_cast<T*>(c) && !c->isDestroyed() && !c->gameObject()->isDestroyed()) ++n;
    return n;
  }
  /// One live copy of every process-wide service.
  void ExpectEveryServiceOnce() {
    EXPECT_EQ(Live<Observer>(), 1);
    EXPECT_EQ(Live<DataManager>(), 1);
    EXPECT_EQ(Live<DataGame>(), 1);
    EXPECT_EQ(Live<AudioManager>(), 1);
    EXPECT_EQ(Live<LevelManager>(), 1);
    EXPECT_EQ(Live<PoolController>(), 1);
    EXPECT_EQ(Live<LocalisationSystem>(), 1);
    EXPECT_EQ(Live<AnalyticsManager>(), 1);
    EXPECT_EQ(Live<BeaconManager>(), 1);
    EXPECT_EQ(Live<AdsManager>(), 1);
    EXPECT_EQ(Live<RemoteSettings>(), 1);
  }

  test::TempDir dir;
  Engine engine;
};

TEST_F(GameScenes, TheLoadingSceneHandsOverToTheGameSceneWithEveryViewRegistered) {
  ASSERT_TRUE(engine.LoadScene("loading"));
  Frames(1);
  EXPECT_EQ(Live<LoadingControl>(), 1);
  ASSERT_NE(RemoteSettings::Instance(), nullptr);
  ColdStart();
  EXPECT_EQ(Live<LoadingControl>(), 0) << "the loading scene is gone";
  ExpectEveryServiceOnce();

  ScreenManager* screens = ScreenManager::Instance();
  PopupManager* popups = PopupManager::Instance();
  ASSERT_NE(screens, nullptr);
  ASSERT_NE(popups, nullptr);
  for (const char* name : {"ScreenLoad", "ScreenHome", "ScreenSelectLevel", "ScreenGame", "ScreenShop"}) {
    ScreenBase* s = screens->Registered(name);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(s->gameObject()->activeSelf(), std::string(name) == "ScreenLoad") << name;
  }
  for (const char* name : {"PopupResult", "PopupTips", "PopupLanguage", "PopupInternetConnection"}) {
    ASSERT_TRUE(popups->dicPopups.contains(name)) << name;
    EXPECT_FALSE(popups->dicPopups.at(name)->gameObject()->activeSelf()) << name;
  }
  // The level canvas lives with the services, so the lifecycle can place a UI level.
  ASSERT_NE(LevelManager::Instance(), nullptr);
  EXPECT_NE(LevelManager::Instance()->tfUiGame.get(), nullptr);
  EXPECT_NE(LevelManager::Instance()->uiCam.get(), nullptr);
}

TEST_F(GameScenes, ASecondLoadOfTheGameSceneKeepsTheFirstServicesAndTheirState) {
  ColdStart();
  Observer* bus = Observer::Instance();
  DataManager* data = DataManager::Instance();
  data->GetData<DataGame>()->AddBrain(7);

  ASSERT_TRUE(engine.LoadScene("game"));
  Frames(3);
  ExpectEveryServiceOnce();
  EXPECT_EQ(Observer::Instance(), bus);
  EXPECT_EQ(DataManager::Instance(), data);
  EXPECT_EQ(DataManager::Instance()->GetData<DataGame>()->brain, 7);
  // What the kept services point at survived with them; the new scene brought its own views.
  EXPECT_NE(LevelManager::Instance()->tfUiGame.get(), nullptr);
  EXPECT_NE(LevelManager::Instance()->levelConfig.get(), nullptr);
  ASSERT_NE(ScreenManager::Instance(), nullptr);
  EXPECT_NE(ScreenManager::Instance()->Registered("ScreenGame"), nullptr);
}

TEST_F(GameScenes, StartUpIsOncePerEngine) {
  // A second call, as a front end that wired up twice would make, adds nothing.
  EXPECT_NO_THROW(app::StartUp(engine, {.keepLog = true}));
  ColdStart();
  ExpectEveryServiceOnce();
}

// The views a scene lists are checked when it loads: a template that does not carry the
// view would be built and never registered, and the game would find no such screen.
TEST(SceneViewsContent, AListedTemplateWithoutItsViewIsRefusedNamingTheField) {
  RegisterAllTypes();
  test::TempDir content;
  const auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(content.path() / name) << text;
  };
  write("plain.json", R"({"name": "Plain", "rectTransform": {}, "components": [{"type": "Image"}]})");
  write("popup.json", R"({"name": "Tips", "rectTransform": {}, "components": [{"type": "PopupTips",
      "tmpTips": {"ref": "Tips", "component": "Text"}, "imgTips": {"ref": "Tips/Img", "component": "Image"},
      "transParrentTips": {"ref": "Tips"}, "btnShowAds": {"ref": "Tips", "component": "Button"},
      "btnClose": {"ref": "Tips", "component": "Button"}},
      {"type": "Text"}, {"type": "Button"}],
      "children": [{"name": "Img", "rectTransform": {}, "components": [{"type": "Image"}]}]})");
  const auto scene = [](const std::string& list, const std::string& entry) {
    const std::string screens = list == "screens" ? entry : "", popups = list == "popups" ? entry : "";
    return R"({"objects": [{"name": "C", "rectTransform": {}, "components": [
        {"type": "ScreenManager", "arrScreens": []}, {"type": "PopupManager", "arrPopups": []},
        {"type": "SceneViews", "screens": [)" + screens + R"(], "popups": [)" + popups + R"(],
         "screenManager": {"ref": "C", "component": "ScreenManager"},
         "popupManager": {"ref": "C", "component": "PopupManager"},
         "screenParent": {"ref": "C"}, "popupParent": {"ref": "C"}}]}]})";
  };
  struct Case {
    const char* list;
    const char* entry;
    const char* field;
    const char* reason;
  };
  for (const Case& c : {
           Case{"screens", R"({"template": "plain.json"})", "screens[0].template", "has no screen on its root"},
           Case{"screens", R"({"template": "popup.json"})", "screens[0].template", "has no screen on its root"},
           Case{"popups", R"({"template": "plain.json"})", "popups[0].template", "has no popup on its root"},
           Case{"popups", R"({"active": true})", "popups[0].template", "missing"},
           Case{"screens", R"({"template": "nowhere.json"})", "screens[0].template", "does not exist"},
       }) {
    write("scene.json", scene(c.list, c.entry));
    TemplateLibrary library(content.path(), ComponentRegistry::Default());
    try {
      library.LoadScene("scene.json");
      ADD_FAILURE() << c.entry << " loaded";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.where().file, "scene.json") << e.what();
      EXPECT_EQ(e.where().object, "C") << e.what();
      EXPECT_NE(e.where().field.find(c.field), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
  // The popup template itself is sound: listed as a popup, it loads.
  write("scene.json", scene("popups", R"({"template": "popup.json"})"));
  TemplateLibrary library(content.path(), ComponentRegistry::Default());
  EXPECT_NO_THROW(library.LoadScene("scene.json"));
}

std::vector<nlohmann::json> Lines(const std::string& out) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(GameScenario, AColdStartReachesTheHomeScreenWithItsMusic) {
  RegisterAllTypes();
  const std::string file = std::string(TW_TEST_DATA_DIR) + "/../scenarios/start_to_home.json";
  std::ostringstream out;
  ASSERT_EQ(app::RunScenarioFile(file, app::GameScenarioSetup(), out), app::kScenarioDone) << out.str();
  const auto lines = Lines(out.str());

  // The events that matter, in the order they must come.
  const std::vector<nlohmann::json> wanted = {
      {{"event", "scene"}, {"name", "loading"}, {"index", 0}},
      {{"event", "scene"}, {"name", "game"}, {"index", 1}},
      {{"event", "screen"}, {"name", "ScreenLoad"}, {"shown", false}},
      {{"event", "screen"}, {"name", "ScreenHome"}, {"shown", true}},
      {{"event", "music"}, {"type", "BG_MUSIC"}, {"action", "play"}},
      {{"event", "read"}, {"path", "/Canvas/Screens/ScreenHome"}, {"active", true}},
  };
  std::size_t next = 0;
  for (const auto& line : lines) {
    EXPECT_NE(line["event"], "error") << line;
    if (next == wanted.size()) continue;
    bool fits = true;
    for (const auto& [key, value] : wanted[next].items()) fits = fits && line.contains(key) && line[key] == value;
    if (fits) ++next;
  }
  EXPECT_EQ(next, wanted.size()) << "missing from here: " << (next < wanted.size() ? wanted[next].dump() : "")
                                 << "\n" << out.str();
  // Each screen change is reported once, and no sound twice (the game reports its own).
  int music = 0;
  for (const auto& line : lines) music += line["event"] == "music";
  EXPECT_EQ(music, 1) << out.str();
}

}  // namespace
}  // namespace tw

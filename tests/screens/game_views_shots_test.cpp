// Every screen and popup of the game scene drawn from the real scene in English and in
// Hindi: each label with text puts ink on the picture, and a label that best fit had to
// shrink to its floor is reported, since its text most likely does not fit. The pictures
// stay in the temp folder (tw-game-views/) for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/front_end.h"
#include "app/game_components.h"
#include "app/start_up.h"
#include "game_core/data_game.h"
#include "game_core/data_manager.h"
#include "game_core/tips_config.h"
#include "localisation/country_code.h"
#include "platform/content/component_registry.h"
#include "platform/core/engine.h"
#include "platform/os/device.h"
#include "platform/platform_setup.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_render_device.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "screens/popup_internet_connection.h"
#include "screens/popup_language.h"
#include "screens/popup_manager.h"
#include "screens/popup_result.h"
#include "screens/popup_tips.h"
#include "screens/screen_game.h"
#include "screens/screen_home.h"
#include "screens/screen_load.h"
#include "screens/screen_manager.h"
#include "screens/screen_select_level.h"
#include "screens/screen_shop.h"
#include "services/ads_manager.h"
#include "support/temp_dir.h"

namespace tw {
namespace {

/// The game scene after a cold start, drawn into a 1080 x 1920 surface.
class GameViews {
 public:
  GameViews(CountryCode language, int brains) : saved_(Screen::Save()) {
    Screen::SetSize(1080, 1920);
    RegisterPlatformComponents(ComponentRegistry::Default());
    app::RegisterGameComponents(ComponentRegistry::Default());
    ConnectSubsystems(engine);
    EventSystem::Of(engine);
    network = new ScriptedReachability(true);
    Device::Of(engine).SetNetwork(std::unique_ptr<Reachability>(network));
    Prefs::Of(engine).SetDataDir(dir.path().string());
    app::StartUp(engine, {.keepLog = true});
    app::RegisterScenes(engine);
    PrefsStore& prefs = Prefs::Of(engine).store();
    prefs.SetInt("CurrentLanguage", static_cast<int>(language));
    prefs.SetInt("Brain", brains);
    prefs.SetInt("HighestMainLevel", 12);
    engine.LoadScene("game");
    Run(0.1f);
  }
  ~GameViews() {
    RenderSystem::Of(engine).SetDevice(nullptr);
    AdsManager::actionRewarded = nullptr;
    Screen::Restore(saved_);
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) engine.Frame(1.0f / 60);
  }
  ScreenManager& screens() { return *ScreenManager::Instance(); }
  PopupManager& popups() { return *PopupManager::Instance(); }
  /// The start screen goes, as tap-to-play takes it away.
  void LeaveStart() { screens().HideScreen<ScreenLoad>(); }
  std::filesystem::path Shot(const std::string& name) {
    const auto folder = std::filesystem::temp_directory_path() / "tw-game-views";
    std::filesystem::create_directories(folder);
    const auto file = folder / (name + ".png");
    // Drawn only now: rasterising every frame on the way is what makes such runs slow.
    std::string error;
    device_ = CreateSurfaceRenderDevice(1080, 1920, &error);
    EXPECT_TRUE(device_) << error;
    RenderSystem::Of(engine).SetDevice(device_.get());
    Run(1.0f / 60);
    EXPECT_TRUE(RenderSceneToPng(engine, 1080, 1920, file.string(), &error)) << error;
    return file;
  }

 private:
  Screen::State saved_;

 public:
  test::TempDir dir;
  Engine engine;
  ScriptedReachability* network = nullptr;  // owned by the device

 private:
  std::unique_ptr<SurfaceRenderDevice> device_;
};

struct Shot {
  const char* name;
  int brains;
  std::function<Component*(GameViews&)> show;
};

void ExpectEveryLabelShowsAndFits(const GameObject& root, const std::string& shot) {
  for (const Text* t : root.GetComponentsInChildren<Text>()) {
    if (t->text().empty()) continue;
    EXPECT_GT(t->inkPixels(), 0) << shot << ": " << t->gameObject()->Path();
    if (t->bestFit()) {
      EXPECT_GT(t->usedFontSize(), static_cast<float>(t->bestFitMinSize()))
          << shot << ": " << t->gameObject()->Path() << " \"" << t->text() << "\" shrank to its floor";
    }
  }
}

Component* ShowGame(GameViews& g) {
  g.LeaveStart();
  return g.screens().ShowScreen<ScreenGame>();
}

class GameViewShots : public ::testing::TestWithParam<CountryCode> {};

TEST_P(GameViewShots, EveryScreenAndPopupDrawsItsTextInside) {
  const std::vector<Shot> shots = {
      {"start", 0, [](GameViews& g) -> Component* { return g.screens().GetScreen<ScreenLoad>(); }},
      {"home", 0, [](GameViews& g) -> Component* { g.LeaveStart(); return g.screens().ShowScreen<ScreenHome>(); }},
      {"list", 0,
       [](GameViews& g) -> Component* { g.LeaveStart(); return g.screens().ShowScreen<ScreenSelectLevel>(); }},
      // Few brains: the tip and skip buttons wear their video faces, the skip counter shows.
      {"game_videos", 20, ShowGame},
      {"game_brains", 120, ShowGame},
      {"shop", 0, [](GameViews& g) -> Component* { ShowGame(g); return g.screens().ShowScreen<ScreenShop>(); }},
      {"result", 0,
       [](GameViews& g) -> Component* {
         ShowGame(g);
         g.popups().GetPopup<PopupResult>()->SetResult(true, true);
         return g.popups().ShowPopup<PopupResult>();
       }},
      {"tips", 0,
       [](GameViews& g) -> Component* {
         ShowGame(g);
         auto* tips = g.popups().ShowPopup<PopupTips>();
         TipConfigData tip;
         tip.level = 1;
         tip.tipType = TipType::Text;
         tip.strTip = "tip_main_1";
         tips->Setup(tip);
         return tips;
       }},
      {"language", 0, [](GameViews& g) -> Component* { return g.popups().ShowPopup<PopupLanguage>(); }},
      // Offline, or it closes itself at once.
      {"offline", 0,
       [](GameViews& g) -> Component* {
         g.network->SetOnline(false);
         return g.popups().ShowPopup<PopupInternetConnection>();
       }},
  };
  const std::string lang(CountryCodeName(GetParam()));
  for (const Shot& shot : shots) {
    GameViews game(GetParam(), shot.brains);
    Component* view = shot.show(game);
    ASSERT_NE(view, nullptr) << shot.name;
    game.Run(0.7f);  // popped in, labels drawn
    const auto file = game.Shot(std::string(shot.name) + "_" + lang);
    EXPECT_TRUE(std::filesystem::exists(file));
    ExpectEveryLabelShowsAndFits(*view->gameObject(), file.string());
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, GameViewShots, ::testing::Values(CountryCode::EN, CountryCode::INDIA),
                         [](const auto& info) { return std::string(CountryCodeName(info.param)); });

}  // namespace
}  // namespace tw

// Every front screen and popup drawn from its template in English and in Hindi: each label
// that has text puts ink on the picture. The pictures stay in the temp folder
// (tw-front-screens/) for a person to look at.
#include <gtest/gtest.h>

#include "game_core/level_manager.h"
#include "platform/core/game_object.h"
#include "platform/render/sdl_render_device.h"
#include "platform/ui/text.h"
#include "support/language_params.h"
#include "support/screen_home_fixture.h"
#include "screens/popup_internet_connection.h"
#include "screens/popup_language.h"
#include "screens/screen_home.h"
#include "screens/screen_load.h"
#include "screens/screen_select_level.h"
#include "screens/screen_shop.h"

namespace tw {
namespace {

// Renders each front screen and popup into a surface device, once per language, and checks that
// its labels leave visible pixels. A table pairs a picture name with a function that brings that
// view up and returns it. For each entry the test builds a new game, attaches a device, boots with
// stored progress, waits, saves the picture and inspects the labels.
struct Shot {
  const char* name;
  std::function<Component*(test::FrontScreens&)> show;
};

// Empty labels are skipped because they have nothing to draw; a failure names the picture and the
// label's path.
void ExpectEveryLabelInks(const GameObject& root, const std::string& shot) {
  for (const Text* t : root.GetComponentsInChildren<Text>())
    if (!t->text().empty()) {
      EXPECT_GT(t->inkPixels(), 0) << shot << ": " << t->gameObject()->Path();
    }
}

class FrontScreenShots : public ::testing::TestWithParam<CountryCode> {};

TEST_P(FrontScreenShots, EveryScreenAndPopupDrawsItsText) {
  const std::vector<Shot> shots = {
      {"start", [](test::FrontScreens& g) -> Component* { return g.screens->GetScreen<ScreenLoad>(); }},
      {"home",
       [](test::FrontScreens& g) -> Component* {
         g.screens->HideScreen<ScreenLoad>();
         return g.screens->ShowScreen<ScreenHome>();
       }},
      {"list",
       [](test::FrontScreens& g) -> Component* {
         g.screens->HideScreen<ScreenLoad>();
         // The list is opened directly, without a tap on home to choose the mode, so the mode is
         // set before the list is shown.
         g.levels->gameMode = GameMode::main;
         return g.screens->ShowScreen<ScreenSelectLevel>();
       }},
      {"shop", [](test::FrontScreens& g) -> Component* { return g.screens->ShowScreen<ScreenShop>(); }},
      {"language", [](test::FrontScreens& g) -> Component* { return g.popups->ShowPopup<PopupLanguage>(); }},
      // Offline, or it closes itself at once.
      {"offline",
       [](test::FrontScreens& g) -> Component* {
         g.world.kits.os->SetOnline(false);
         return g.popups->ShowPopup<PopupInternetConnection>();
       }},
  };
  const std::string lang(CountryCodeName(GetParam()));
  for (const Shot& shot : shots) {
    // A new game per picture keeps one view's changes, such as going offline, out of the next.
    test::FrontScreens game;
    std::string error;
    auto device = CreateSurfaceRenderDevice(1080, 1920, &error);
    ASSERT_TRUE(device) << error;
    RenderSystem::Of(game.engine()).SetDevice(device.get());
    // Twelve passed levels and an open save mode put passed, open and locked entries into the
    // pictures.
    game.Boot({{"CurrentLanguage", static_cast<int>(GetParam())}, {"HighestMainLevel", 12}, {"UnLockSgMode", 1}});
    Component* view = shot.show(game);
    ASSERT_NE(view, nullptr) << shot.name;
    game.RunSeconds(0.7f);  // popped in, labels drawn
    const auto file = game.Shot(std::string(shot.name) + "_" + lang);
    EXPECT_TRUE(std::filesystem::exists(file));
    ExpectEveryLabelInks(*view->gameObject(), file.string());
    // The device is destroyed before the game, so it is detached first.
    RenderSystem::Of(game.engine()).SetDevice(nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, FrontScreenShots, test::EveryLanguage(), test::LanguageName);

}  // namespace
}  // namespace tw

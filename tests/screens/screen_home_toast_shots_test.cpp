// A toast over the home screen, in English and in Hindi: a short one, then a long one that
// wraps, both drawn over everything with their text inside a dark pill. The pictures stay in
// the temp folder (tw-toasts/) for a person to look at.
#include <gtest/gtest.h>

#include "platform/render/sdl_render_device.h"
#include "platform/services/toast_overlay.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_raycaster.h"
#include "support/language_params.h"
#include "support/screen_home_fixture.h"
#include "screens/screen_home.h"
#include "screens/screen_load.h"

namespace tw {
namespace {

// The brightest channel of a screen pixel.
int Brightness(std::uint32_t rgba) {
  return std::max({static_cast<int>(rgba & 0xff), static_cast<int>(rgba >> 8 & 0xff), static_cast<int>(rgba >> 16 & 0xff)});
}

class HomeToastShots : public ::testing::TestWithParam<CountryCode> {};

TEST_P(HomeToastShots, TheToastIsDrawnOverTheHomeScreen) {
  test::FrontScreens game;
  std::string error;
  auto device = CreateSurfaceRenderDevice(1080, 1920, &error);
  ASSERT_TRUE(device) << error;
  game.Boot({{"CurrentLanguage", static_cast<int>(GetParam())}, {"HighestMainLevel", 12}});
  game.screens->HideScreen<ScreenLoad>();
  ASSERT_NE(game.screens->ShowScreen<ScreenHome>(), nullptr);
  game.RunSeconds(0.7f);

  const CountryCode lang = GetParam();
  LocalOsKit& os = *game.world.kits.os;
  ToastOverlay& overlay = *game.world.kits.toasts;
  os.ShowToast(game.localisation->GetValueIn(lang, "toast_ads_not_ready"));
  os.ShowToast(game.localisation->GetValueIn(lang, "no_internet_message"));
  const std::string name(CountryCodeName(lang));
  const auto folder = std::filesystem::temp_directory_path() / "tw-toasts";
  std::filesystem::create_directories(folder);

  for (const char* shot : {"short", "long"}) {
    SCOPED_TRACE(shot);
    game.RunSeconds(0.5f);  // faded in
    ASSERT_FLOAT_EQ(overlay.alpha(), 1.0f);
    // Drawn for this frame only: rasterising every frame on the way is what makes such runs slow.
    RenderSystem::Of(game.engine()).SetDevice(device.get());
    game.Run(1);
    const Text* label = overlay.label();
    EXPECT_GT(label->inkPixels(), 0);
    // Just inside the pill's left end, on the middle line: the pill's ink, over whatever
    // the home screen draws there.
    const Rect pill = overlay.pill()->rectTransform()->rect();
    const Vec2 centre = ScreenCentreOf(*overlay.pill()).value();
    const float scale = game.world.ui.scaleFactor();
    const int x = static_cast<int>(centre.x - (pill.width / 2 - 20) * scale);
    const int y = device->height() - static_cast<int>(centre.y);  // screen points count from the bottom
    EXPECT_LT(Brightness(device->PixelAt(x, y)), 90);
    const auto file = folder / ("home_toast_" + std::string(shot) + "_" + name + ".png");
    EXPECT_TRUE(RenderSceneToPng(game.engine(), 1080, 1920, file.string(), &error)) << error;
    RenderSystem::Of(game.engine()).SetDevice(nullptr);
    game.RunSeconds(1.6f);  // the next one's turn
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, HomeToastShots, test::EveryLanguage(), test::LanguageName);

}  // namespace
}  // namespace tw

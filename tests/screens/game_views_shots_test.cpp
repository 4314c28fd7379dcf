// Every screen and popup of the game scene drawn from the real scene in each of the four
// languages: each label with text puts ink on the picture, inside the button or panel it is
// written on, and reads against what is drawn behind it; a label that best fit had to shrink
// to its floor is reported, since its text most likely does not fit. The pictures stay in the
// temp folder (tw-game-views/) for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "app/front_end.h"
#include "app/game_components.h"
#include "app/start_up.h"
#include "game_core/data_game.h"
#include "game_core/data_manager.h"
#include "game_core/events_key.h"
#include "game_core/observer.h"
#include "game_core/tips_config.h"
#include "localisation/country_code.h"
#include "platform/content/component_registry.h"
#include "platform/core/engine.h"
#include "platform/os/device.h"
#include "platform/platform_setup.h"
#include "platform/prefs/prefs.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_render_device.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_raycaster.h"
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
#include "support/language_params.h"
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
  /// The frame drawn now on the surface of the last Shot, RGBA32 rows from the top.
  std::vector<std::uint32_t> Frame() {
    Run(1.0f / 60);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(1080) * 1920);
    for (int y = 0; y < 1920; ++y)
      for (int x = 0; x < 1080; ++x) pixels[static_cast<std::size_t>(y) * 1080 + x] = device_->PixelAt(x, y);
    return pixels;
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

// A label counts as large text from this size on: 24 px on the narrowest common phone, where
// the 1080 units of the screen's width span 360 px.
constexpr float kLargeTextUnits = 72;
// Share of a label's glyph cores that may miss the ratio: a few pixels where a glyph crosses
// its own button's outline.
constexpr double kContrastSlack = 0.03;

double Luminance(std::uint32_t rgba) {
  auto channel = [](std::uint32_t v) {
    const double c = static_cast<double>(v & 0xff) / 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(rgba) + 0.7152 * channel(rgba >> 8) + 0.0722 * channel(rgba >> 16);
}

double ContrastRatio(std::uint32_t a, std::uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

const Camera* CameraOf(const GameObject& o) {
  const Canvas* root = nullptr;
  for (const GameObject* p = &o; p; p = p->parent())
    if (const Canvas* c = p->GetComponent<Canvas>(); c && c->enabled()) root = c;
  return root ? root->drawingCamera() : nullptr;
}

// A rectangle of an object's own space, in world units (the UI never rotates).
Rect WorldRect(const RectTransform& rt, Rect local) {
  const Vec3 a = rt.TransformPoint({local.x, local.y, 0});
  const Vec3 b = rt.TransformPoint({local.x + local.width, local.y + local.height, 0});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool Inside(const Rect& inner, const Rect& outer, float slack) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.width <= outer.x + outer.width + slack &&
         inner.y + inner.height <= outer.y + outer.height + slack;
}

// The picture a label is written on: the nearest one above it whose drawn part holds the
// label's centre (a caption below a round button is written on the background instead).
const Image* PictureUnder(const Text& t) {
  const Rect box = WorldRect(*t.rectTransform(), t.rectTransform()->rect());
  for (const GameObject* p = t.gameObject()->parent(); p; p = p->parent()) {
    const Image* image = p->GetComponent<Image>();
    if (!image || !image->sprite() || !image->enabled()) continue;
    return WorldRect(*p->rectTransform(), image->DrawnRect()).Contains(box.center()) ? image : nullptr;
  }
  return nullptr;
}

/// Every label of the view with text: it has ink, best fit did not have to shrink it to its
/// floor, its ink stays inside the picture it is written on, and the cores of its glyphs
/// stand out from what is drawn behind them by 4.5:1 (3:1 for large text), measured on the
/// frame with and without the view's labels.
void ExpectEveryLabelShowsFitsAndReads(GameViews& game, const GameObject& root, const std::string& shot) {
  std::vector<Text*> labels;
  for (Text* t : root.GetComponentsInChildren<Text>())
    if (!t->text().empty() && t->isActiveAndEnabled()) labels.push_back(t);
  const std::vector<std::uint32_t> with = game.Frame();
  for (Text* t : labels) t->SetEnabled(false);
  const std::vector<std::uint32_t> behind = game.Frame();
  for (Text* t : labels) t->SetEnabled(true);

  for (const Text* t : labels) {
    const std::string where = shot + ": " + t->gameObject()->Path() + " \"" + t->text() + "\"";
    EXPECT_GT(t->inkPixels(), 0) << where;
    if (t->bestFit()) {
      EXPECT_GT(t->usedFontSize(), static_cast<float>(t->bestFitMinSize())) << where << " shrank to its floor";
    }
    const RectTransform& rt = *t->rectTransform();
    const Rect ink = WorldRect(rt, t->inkRect());
    if (const Image* picture = PictureUnder(*t)) {
      const Rect drawn = WorldRect(*picture->gameObject()->rectTransform(), picture->DrawnRect());
      EXPECT_TRUE(Inside(ink, drawn, 0.02f)) << where << " runs out of " << picture->gameObject()->Path();
    }
    const Camera* camera = CameraOf(*t->gameObject());
    ASSERT_NE(camera, nullptr) << where;
    const Rect local = t->inkRect();
    const int w = t->inkRasterWidth(), h = t->inkRasterHeight();
    const auto& raster = t->inkRaster();
    int cores = 0, weak = 0;
    double worst = 100;
    const double needed = t->usedFontSize() >= kLargeTextUnits ? 3.0 : 4.5;
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        if ((raster[static_cast<std::size_t>(j) * w + i] >> 24) < 230) continue;  // glyph edges blend
        const Vec3 world = rt.TransformPoint(
            {local.x + (i + 0.5f) * local.width / w, local.y + local.height - (j + 0.5f) * local.height / h, 0});
        const Vec3 screen = camera->WorldToScreenPoint(world);
        const int x = static_cast<int>(screen.x), y = 1919 - static_cast<int>(screen.y);
        if (x < 1 || y < 1 || x >= 1079 || y >= 1919) continue;
        // The best of the pixel and its neighbours: the raster lands on the screen to within
        // a pixel, and one of them is the glyph's own colour.
        double ratio = 1;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const std::size_t at = static_cast<std::size_t>(y + dy) * 1080 + (x + dx);
            ratio = std::max(ratio, ContrastRatio(with[at], behind[at]));
          }
        ++cores;
        worst = std::min(worst, ratio);
        if (ratio < needed) ++weak;
      }
    if (cores == 0) continue;  // a label on its way in, or too thin to have cores
    EXPECT_LE(weak, cores * kContrastSlack)
        << where << ": " << weak << " of " << cores << " glyph pixels below " << needed << ":1 (worst "
        << worst << ":1)";
  }
}

Component* ShowGame(GameViews& g) {
  g.LeaveStart();
  return g.screens().ShowScreen<ScreenGame>();
}

class GameViewShots : public ::testing::TestWithParam<CountryCode> {};

TEST_P(GameViewShots, EveryScreenAndPopupDrawsItsTextInsideAndReadable) {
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
      // A repeat win: no first-win row, and the column closes up.
      {"result_repeat", 0,
       [](GameViews& g) -> Component* {
         ShowGame(g);
         g.popups().GetPopup<PopupResult>()->SetResult(true, false);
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
    ExpectEveryLabelShowsFitsAndReads(game, *view->gameObject(), file.string());
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, GameViewShots, test::EveryLanguage(), test::LanguageName);

// Blocked (the win pulse, a reset, a skip), every part of every in-game button dims, the
// faces of tip and skip and the brain panel's count included. Under the cover the buttons go
// with the level: not drawn and not touchable, until the cover is black.
TEST(GameViewLooks, BlockedButtonsDimAllOverAndTheButtonsGoUnderTheCover) {
  GameViews game(CountryCode::EN, 20);
  auto* screen = static_cast<ScreenGame*>(ShowGame(game));
  game.Run(0.5f);
  Observer::Instance()->InvokeEvent(EventsKey::BLOCK_CLICK, false);
  game.Run(0.1f);
  for (const Ref<Button>* button : {&screen->btnReset, &screen->btnHome, &screen->btnBack, &screen->btnBrain,
                                    &screen->btnTip, &screen->btnSkip, &screen->btnShop})
    for (const Graphic* g : (*button)->gameObject()->GetComponentsInChildren<Graphic>())
      EXPECT_LT(g->tint().a, 1.0f) << g->gameObject()->Path() << " looks ready while its button is blocked";

  ASSERT_TRUE(screen->myCanvas) << "the screen's own canvas comes from its content";
  GameObject* tip = screen->btnTip->gameObject();
  const Vec2 at = ScreenCentreOf(*tip).value();
  screen->ShowCover(nullptr, nullptr);
  game.Run(0.2f);
  EXPECT_FALSE(screen->myCanvas->enabled());
  EXPECT_NE(UiRaycast(game.engine, at), tip);
  game.Run(0.4f);  // black now: the next level's buttons are back
  EXPECT_TRUE(screen->myCanvas->enabled());
  EXPECT_TRUE(screen->btnTip->interactable());
}

}  // namespace
}  // namespace tw

// Text labels: every language of the game shows, rasters are reused, sizes are measured.
#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <string>

#include "platform/render/render_system.h"
#include "platform/render/sdl_render_device.h"
#include "platform/ui/text.h"
#include "support/ui_test_scene.h"

namespace tw {
namespace {

// Draws labels through a surface render device and reads the result back, both from the label's
// own counters and from the finished picture. The fixture connects the device to the scene's
// engine, Label builds a black label, and InkOnScreen counts its dark pixels once a frame has run.
// Raster counts are read after ui.Run, while preferred sizes are read with no frame drawn.
class UiText : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    device = CreateSurfaceRenderDevice(540, 960, &error);
    ASSERT_TRUE(device) << error;
    RenderSystem::Of(ui.engine).SetDevice(device.get());
    ui.camera->SetBackgroundColor(Color::White());
  }
  // The engine outlives the device, since members die in reverse order, so its raw pointer is
  // cleared here first.
  void TearDown() override { RenderSystem::Of(ui.engine).SetDevice(nullptr); }

  Text* Label(const std::string& s, Vec2 size = {900, 200}) {
    GameObject* o = ui.engine.CreateObject("label", ui.root(), true);
    o->rectTransform()->SetSizeDelta(size);
    auto* t = o->AddComponent<Text>();
    t->SetText(s);
    t->SetFontSize(60);
    t->SetColor(Color::Black());
    t->SetAlignment(HorizontalAlign::Centre, VerticalAlign::Middle);
    return t;
  }
  // Dark pixels on the white screenshot inside the label's rect.
  int InkOnScreen(Text* t) const {
    RectTransform* rt = t->gameObject()->rectTransform();
    Vec3 corners[4];
    rt->GetWorldCorners(corners);
    const Vec2 lo = ui.camera->WorldToScreenPoint(corners[0]).xy();
    const Vec2 hi = ui.camera->WorldToScreenPoint(corners[2]).xy();
    int ink = 0;
    // Screen points count y upwards and PixelAt counts rows from the top, so y = 0 reads row 959.
    // One colour channel is enough to tell black from white.
    for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
      for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x)
        ink += (device->PixelAt(x, device->height() - 1 - y) & 0xff) < 128;
    return ink;
  }

  UiTestScene ui{540, 960};
  std::unique_ptr<SurfaceRenderDevice> device;
};

struct Phrase {
  const char* language;
  const char* text;
};
// The case's name in the test log, not its bytes.
void PrintTo(const Phrase& c, std::ostream* os) { *os << c.language; }

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one from UiText.
class UiTextLanguages : public UiText, public ::testing::WithParamInterface<Phrase> {};

TEST_P(UiTextLanguages, ShowInkInsideTheLabel) {
  Text* t = Label(GetParam().text);
  ui.Run(1);
  EXPECT_GT(t->inkPixels(), 200);
  // Ink in the raster does not prove that it was drawn, so the picture is checked as well.
  EXPECT_GT(InkOnScreen(t), 100);
}

INSTANTIATE_TEST_SUITE_P(Cases, UiTextLanguages,
                         ::testing::Values(Phrase{"English", "Tap to play"},
                                           Phrase{"Indonesian", "Ketuk untuk bermain"},
                                           Phrase{"Portuguese", "Parabéns! Você ganhou ação"},
                                           Phrase{"Hindi", "हिन्दी में खेलें"}),
                         [](const auto& each) { return std::string(each.param.language); });

TEST_F(UiText, TheRasterIsReusedUntilTextStyleOrSizeChanges) {
  Text* t = Label("Level 12");
  ui.Run(3);
  EXPECT_EQ(t->rasterCount(), 1);
  // Setting an equal string must not count as a change.
  t->SetText("Level 12");
  t->SetColor({0, 0, 0, 0.5f});  // a fade costs no new raster
  ui.Run(2);
  EXPECT_EQ(t->rasterCount(), 1);
  t->SetText("Level 13");
  ui.Run(1);
  EXPECT_EQ(t->rasterCount(), 2);
  t->gameObject()->rectTransform()->SetSizeDelta({600, 200});
  ui.Run(1);
  EXPECT_EQ(t->rasterCount(), 3);
  t->SetFontSize(30);
  ui.Run(1);
  EXPECT_EQ(t->rasterCount(), 4);
}

TEST_F(UiText, PreferredSizeAndBestFitAreInCanvasUnits) {
  Text* shortLabel = Label("Play");
  Text* longLabel = Label("Play the next level");
  EXPECT_GT(shortLabel->preferredWidth(), 60);
  // The strings have 4 and 19 characters, which leaves a wide margin over the factor of 2.
  EXPECT_GT(longLabel->preferredWidth(), 2 * shortLabel->preferredWidth());
  // Wrapped to a narrow label, the long text needs more lines than the short one.
  longLabel->gameObject()->rectTransform()->SetSizeDelta({200, 100});
  EXPECT_GT(longLabel->preferredHeight(), 1.5f * shortLabel->preferredHeight());

  longLabel->SetBestFit(true, 10, 60);
  ui.Run(1);
  // At 60 the text overflows the 200 x 100 label, so the size must drop, though never under the
  // minimum of 10.
  EXPECT_LT(longLabel->usedFontSize(), 60);
  EXPECT_GE(longLabel->usedFontSize(), 10);
}

}  // namespace
}  // namespace tw

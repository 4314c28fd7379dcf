// Camera conversions between screen, viewport and world, the main camera, depth order,
// and how the screen letterboxes the game view into a window.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"

namespace tw {
namespace {

// Compares component by component, so a failure names the axis. The tolerance of 0.001 leaves room
// for float rounding in the conversions.
void ExpectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

// The screen size is static state that outlives a test. Saving and restoring it keeps one test's
// size from reaching the next, while the engine is new for each test.
class ScreenGuard : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = Screen::Save(); }
  void TearDown() override { Screen::Restore(saved_); }
  Screen::State saved_{};
  Engine engine;
};

// One point written in three spaces. In screen and viewport space z is the distance in front of
// the camera, so a camera at z = -10 puts depth 15 at world z = 5.
struct Conversion {
  int width, height;
  Vec3 cameraAt;
  float size;
  Vec3 screen, viewport, world;
};

using CameraConversions = ScreenGuard;

TEST_F(CameraConversions, MapScreenViewportAndWorldBothWays) {
  // Take screen (270, 1440, 15) on 1080 x 1920 at size 5. The viewport point is (0.25, 0.75). The
  // view is 10 units tall and 5.625 wide, so x is (0.25 - 0.5) * 5.625 = -1.40625 and y is (0.75 -
  // 0.5) * 10 = 2.5.
  const Conversion cases[] = {
      // Game camera at the origin: 10 units tall, 9:16 wide, depth 10 lands on z = 0.
      {1080, 1920, {0, 0, -10}, 5, {0, 0, 10}, {0, 0, 10}, {-2.8125f, -5, 0}},
      {1080, 1920, {0, 0, -10}, 5, {540, 960, 10}, {0.5f, 0.5f, 10}, {0, 0, 0}},
      {1080, 1920, {0, 0, -10}, 5, {1080, 1920, 10}, {1, 1, 10}, {2.8125f, 5, 0}},
      {1080, 1920, {0, 0, -10}, 5, {270, 1440, 15}, {0.25f, 0.75f, 15}, {-1.40625f, 2.5f, 5}},
      // Half the pixels: the same world under the same viewport.
      {540, 960, {0, 0, -10}, 5, {135, 720, 15}, {0.25f, 0.75f, 15}, {-1.40625f, 2.5f, 5}},
      {540, 960, {0, 0, -10}, 5, {540, 0, 0}, {1, 0, 0}, {2.8125f, -5, -10}},
      // A camera moved and zoomed in.
      {1080, 1920, {3, -2, -10}, 2.5f, {0, 0, 10}, {0, 0, 10}, {1.59375f, -4.5f, 0}},
      {1080, 1920, {3, -2, -10}, 2.5f, {540, 960, 10}, {0.5f, 0.5f, 10}, {3, -2, 0}},
      {540, 960, {3, -2, -10}, 2.5f, {405, 240, 4}, {0.75f, 0.25f, 4}, {3.703125f, -3.25f, -6}},
  };
  // The same camera serves all rows, so a conversion that held on to an earlier screen size,
  // position or zoom would fail on a later row.
  GameObject* o = engine.CreateObject("cam");
  auto* cam = o->AddComponent<Camera>();
  for (const Conversion& c : cases) {
    Screen::SetSize(c.width, c.height);
    o->transform()->SetLocalPosition(c.cameraAt);
    cam->SetOrthographicSize(c.size);
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " screen (" << c.screen.x
                                      << ", " << c.screen.y << ")");
    ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, "screen to world");
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, "world to screen");
    ExpectNear(cam->ScreenToViewportPoint(c.screen), c.viewport, "screen to viewport");
    ExpectNear(cam->ViewportToWorldPoint(c.viewport), c.world, "viewport to world");
    ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport, "world to viewport");
  }
}

TEST_F(CameraConversions, ACameraRectangleOffsetsItsViewport) {
  Screen::SetSize(1080, 1920);
  GameObject* o = engine.CreateObject("cam");
  o->transform()->SetLocalPosition({0, 0, -10});
  auto* cam = o->AddComponent<Camera>();
  cam->SetRect({0.5f, 0, 0.5f, 1});  // the right half of the view
  // The rectangle is half the width at full height, so the aspect comes from 540 x 1920 pixels,
  // not from the whole screen.
  EXPECT_FLOAT_EQ(cam->aspect(), 540.0f / 1920.0f);
  ExpectNear(cam->ScreenToViewportPoint({540, 0, 0}), {0, 0, 0}, "left edge of its half");
  // The half starts at pixel 540 and is 540 wide, so its centre is 540 + 270 = 810, and that must
  // map to the camera's own x of 0.
  ExpectNear(cam->ScreenToWorldPoint({810, 960, 10}), {0, 0, 0}, "centre of its half");
  // With half the height being 5 units, y = 5 is the top edge, pixel 1920. The depth is the 10
  // units from the camera at z = -10 to z = 0.
  ExpectNear(cam->WorldToScreenPoint({0, 5, 0}), {810, 1920, 10}, "top centre");
}

TEST_F(CameraConversions, ARotatedCameraTurnsTheWorldUnderIt) {
  Screen::SetSize(1080, 1920);
  GameObject* o = engine.CreateObject("cam");
  o->transform()->SetLocalPosition({0, 0, -10});
  // A quarter turn about z takes the camera's up from (0, 1) to (-1, 0). The top of the screen is
  // 5 units from the centre, which gives x = -5.
  o->transform()->SetLocalEulerAngles({0, 0, 90});
  auto* cam = o->AddComponent<Camera>();
  // The screen's up is now the world's -x.
  ExpectNear(cam->ScreenToWorldPoint({540, 1920, 10}), {-5, 0, 0}, "top of the screen");
}

TEST_F(CameraConversions, MainIsTheFirstEnabledCameraTaggedMain) {
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject* plain = engine.CreateObject("plain");
  plain->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), nullptr) << "untagged cameras are not the main camera";
  GameObject* a = engine.CreateObject("a");
  a->SetTag("MainCamera");
  auto* ca = a->AddComponent<Camera>();
  GameObject* b = engine.CreateObject("b");
  b->SetTag("MainCamera");
  auto* cb = b->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), ca);
  ca->SetEnabled(false);
  EXPECT_EQ(Camera::main(), cb);
  // Switching off the object counts like disabling the component. With the first camera still
  // disabled, no main camera is left.
  b->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // Makes the first camera eligible again before its object is destroyed. Without this the result
  // would be null anyway and the last check would prove nothing.
  ca->SetEnabled(true);
  engine.Destroy(a);
  EXPECT_EQ(Camera::main(), nullptr) << "a destroyed camera is gone at once outside a frame";
}

TEST_F(CameraConversions, CamerasDrawInDepthOrderThenCreationOrder) {
  auto make = [&](const char* name, float depth) {
    auto* c = engine.CreateObject(name)->AddComponent<Camera>();
    c->SetDepth(depth);
    return c;
  };
  Camera* ui = make("ui", 1);
  Camera* world = make("world", 0);
  Camera* overlay = make("overlay", 1);
  // Has the lowest depth, so it would come first in the list if disabled cameras were not left
  // out.
  Camera* off = make("off", -5);
  off->SetEnabled(false);
  // The two cameras at depth 1 keep the order they were created in, ui before overlay, although
  // world was created between them.
  EXPECT_EQ(RenderSystem::Of(engine).CamerasInDrawOrder(engine),
            (std::vector<Camera*>{world, ui, overlay}));
}

struct Letterbox {
  int outW, outH;
  PixelRect view;
};

TEST(ScreenLetterbox, CentresThePortraitViewBetweenBlackBars) {
  // For 1000 x 1000 the view is 1000 * 9 / 16 = 562.5 wide, rounded to 563. The space left over is
  // 437, and half of it, cut to a whole number, puts the view at 218.
  const Letterbox cases[] = {
      {1080, 1920, {0, 0, 1080, 1920}},  // exactly 9:16
      {1000, 1000, {218, 0, 563, 1000}},  // bars left and right
      {540, 1200, {0, 120, 540, 960}},    // bars above and below
      {1921, 1080, {656, 0, 608, 1080}},  // a landscape desktop window
  };
  for (const Letterbox& c : cases)
    EXPECT_EQ(Screen::Letterbox(c.outW, c.outH), c.view) << c.outW << "x" << c.outH;
}

TEST_F(CameraConversions, WindowPositionsMapToScreenPixelsOnHighDpiWindows) {
  // A 540 x 1000 point window drawn with 1080 x 2000 pixels: bars of 40 pixels above and below.
  Screen::SetOutput(1080, 2000, 540, 1000);
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
  // The window counts points from the top, the screen pixels from the bottom. (270, 500) is pixel
  // (540, 1000), less the 40 pixel bar 960 from the top of the view, and 1920 - 960 = 960.
  const Vec2 centre = Screen::WindowToScreen({270, 500});
  EXPECT_FLOAT_EQ(centre.x, 540);
  EXPECT_FLOAT_EQ(centre.y, 960);
  const Vec2 topLeft = Screen::WindowToScreen({0, 20});  // the top edge of the view
  EXPECT_FLOAT_EQ(topLeft.x, 0);
  EXPECT_FLOAT_EQ(topLeft.y, 1920);
  // Not clamped to the view: 999 points are 1998 pixels, 1958 below the view's top edge, and 1920
  // - 1958 = -38. Callers can tell a touch in the bars from one in the view.
  EXPECT_LT(Screen::WindowToScreen({0, 999}).y, 0) << "a point in the bottom bar is below the view";
}

}  // namespace
}  // namespace tw

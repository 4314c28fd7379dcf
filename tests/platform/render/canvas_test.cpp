// Canvases: fitting the camera's view, the scale factor, hierarchy drawing, canvas
// groups, and what an image fills.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/overlay_canvas.h"
#include "platform/ui/ui_mask.h"
#include "platform/ui/ui_raycaster.h"
#include "support/render_fixture.h"

namespace tw {
namespace {

using testing::RenderTest;
using testing::SolidSprite;

// Adds builders to the shared render fixture, which supplies the engine, the camera and the pixel
// readback. Positions and sizes passed to MakeImage are canvas units, which are half a pixel in
// the tests that read pixels back.
class Canvases : public RenderTest {
 protected:
  Canvas* MakeCanvas() {
    GameObject* o = engine_.CreateObject("canvas", nullptr, true);
    return o->AddComponent<Canvas>();
  }
  Image* MakeImage(GameObject* parent, Color color, Vec2 pos, Vec2 size) {
    GameObject* o = engine_.CreateObject("image", parent, true);
    o->rectTransform()->SetAnchoredPosition(pos);
    o->rectTransform()->SetSizeDelta(size);
    auto* img = o->AddComponent<Image>();
    img->SetColor(color);
    return img;
  }
};

// The cross products of neighbouring corners add up to twice the signed area, so the absolute
// value makes the winding irrelevant. The remainder joins the last corner to the first. A unit
// square sums to 2 and gives 1, and fewer than three corners give 0.
float PolygonArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) a += Vec2::Cross(p[i], p[(i + 1) % p.size()]);
  return std::abs(a) * 0.5f;
}

TEST_F(Canvases, AFittedCanvasIsTheCameraViewInReferenceUnits) {
  struct Case {
    int w, h;
    Vec3 cameraAt;
    float size;
    float scaleFactor;
  };
  // The scale factor is screen pixels per canvas unit: 540 / 1080 = 0.5. The third row halves the
  // camera's size without changing that, because the canvas shrinks in the world along with the
  // view.
  const Case cases[] = {
      {1080, 1920, {0, 0, -10}, 5, 1.0f},
      {540, 960, {0, 0, -10}, 5, 0.5f},
      {540, 960, {3, -2, -10}, 2.5f, 0.5f},  // a zoomed camera: the canvas follows it
  };
  Canvas* canvas = MakeCanvas();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " size " << c.size);
    Screen::SetSize(c.w, c.h);
    camera_->transform()->SetLocalPosition(c.cameraAt);
    camera_->SetOrthographicSize(c.size);
    // Fitting reads the screen size and the camera as they are now, so it has to follow the three
    // setters above.
    canvas->Fit();
    const Rect r = canvas->rectTransform()->rect();
    EXPECT_NEAR(r.width, 1080, 1e-2f);
    EXPECT_NEAR(r.height, 1920, 1e-2f);
    EXPECT_NEAR(canvas->scaleFactor(), c.scaleFactor, 1e-5f);
    Vec3 corners[4];
    // Corner 0 is the bottom left and corner 2 the top right, so these two are enough to pin down
    // an upright rectangle.
    canvas->rectTransform()->GetWorldCorners(corners);
    // Depth 10 is where the fitted canvas is expected to lie, and the z check below confirms it.
    const Vec3 bl = camera_->ViewportToWorldPoint({0, 0, 10});
    const Vec3 tr = camera_->ViewportToWorldPoint({1, 1, 10});
    EXPECT_NEAR(corners[0].x, bl.x, 1e-4f);
    EXPECT_NEAR(corners[0].y, bl.y, 1e-4f);
    EXPECT_NEAR(corners[0].z, bl.z, 1e-4f);
    EXPECT_NEAR(corners[2].x, tr.x, 1e-4f);
    EXPECT_NEAR(corners[2].y, tr.y, 1e-4f);
  }
}

TEST_F(Canvases, AWorldCanvasKeepsItsOwnTransform) {
  Canvas* canvas = MakeCanvas();
  canvas->SetRenderMode(Canvas::RenderMode::World);
  canvas->rectTransform()->SetSizeDelta({200, 100});
  // One canvas unit is 0.01 world units, so 100 of them make one unit. At 96 pixels to the unit
  // that leaves 0.96 pixels for a canvas unit.
  canvas->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
  canvas->Fit();
  EXPECT_EQ(canvas->rectTransform()->sizeDelta(), (Vec2{200, 100}));
  EXPECT_NEAR(canvas->scaleFactor(), 0.96f, 1e-5f) << "96 pixels per unit, 100 canvas units per unit";
}

TEST_F(Canvases, GraphicsDrawInHierarchyOrderThroughTheirGroups) {
  Canvas* canvas = MakeCanvas();
  GameObject* root = canvas->gameObject();
  // Across the row at 480 the red square covers pixels 170 to 370, the blue child 220 to 320 and
  // the green sibling 295 to 345. The pixels read below are picked so that each shows a different
  // image on top.
  Image* back = MakeImage(root, {1, 0, 0, 1}, {0, 0}, {400, 400});
  Image* child = MakeImage(back->gameObject(), {0, 0, 1, 1}, {0, 0}, {200, 200});
  MakeImage(root, {0, 1, 0, 1}, {100, 0}, {100, 100});  // a later sibling, over the child
  Draw();
  // Half scale: 400 canvas units are 200 pixels around the view's centre (270, 480).
  EXPECT_EQ(Pixel(200, 480).r, 255);
  EXPECT_EQ(Pixel(260, 480).b, 255);
  EXPECT_EQ(Pixel(320, 480).g, 255);
  EXPECT_EQ(Pixel(100, 480).r, 0) << "outside every image";

  child->SetEnabled(false);
  Draw();
  EXPECT_EQ(Pixel(260, 480).r, 255) << "a disabled graphic does not draw";
  child->SetEnabled(true);
  // The group sits on the parent's object, so its alpha reaches the parent and the child below it.
  // Half of 255 is about 128, and the sibling lies outside the group.
  back->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Draw();
  EXPECT_NEAR(Pixel(200, 480).r, 128, 2) << "the group fades the parent";
  EXPECT_NEAR(Pixel(260, 480).b, 128, 2) << "and its children";
  EXPECT_EQ(Pixel(320, 480).g, 255) << "but not a sibling";
  // Deactivating the object takes its children with it, while disabling the image earlier removed
  // that one graphic alone.
  back->gameObject()->SetActive(false);
  Draw();
  EXPECT_EQ(Pixel(260, 480).b, 0) << "an inactive subtree does not draw";
}

// A lens in a UI level: a round mask on a UI object (its rect is the mask) shows
// one picture only through the lens and another only around it, and follows the object.
TEST_F(Canvases, ARoundMaskShowsGraphicsOnlyInsideOrOnlyOutsideTheLens) {
  Canvas* canvas = MakeCanvas();
  GameObject* root = canvas->gameObject();
  // Covers the whole canvas in blue and gives way only under the mask. The red square drawn after
  // it does the opposite, so together they show where the mask is.
  Image* around = MakeImage(root, {0, 0, 1, 1}, {0, 0}, {1080, 1920});
  around->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
  Image* hidden = MakeImage(root, {1, 0, 0, 1}, {0, 0}, {400, 400});
  hidden->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
  GameObject* lens = engine_.CreateObject("lens", root, true);
  lens->rectTransform()->SetSizeDelta({200, 200});  // 100 pixels across at half scale
  lens->AddComponent<UiMask>()->SetShape(MaskShape::Ellipse);
  Draw();
  // The lens is centred on the view's centre (270, 480) with a radius of 50 pixels.
  EXPECT_NEAR(RedRunLength(480), 100, 2);
  // At 40 pixels from the centre of a circle with radius 50, the chord is 2 * sqrt(2500 - 1600) =
  // 60 pixels.
  EXPECT_NEAR(RedRunLength(480 + 40), 60, 4) << "narrower towards the rim, as a circle is";
  // The point is 44 pixels off on both axes, within the square's 50, but about 62 from the centre.
  // A mask that used the plain rectangle would show red here.
  EXPECT_EQ(Pixel(270 + 44, 480 + 44).r, 0) << "the square's corner is outside the circle";
  EXPECT_EQ(Pixel(270 + 44, 480 + 44).b, 255);
  EXPECT_EQ(Pixel(270, 480).b, 0) << "the outside picture is not drawn through the lens";
  EXPECT_EQ(Pixel(20, 20).b, 255);

  lens->rectTransform()->SetAnchoredPosition({200, 0});  // 100 pixels to the right
  Draw();
  EXPECT_EQ(Pixel(270, 480).r, 0);
  EXPECT_EQ(Pixel(270, 480).b, 255);
  // The lens now spans pixels 320 to 420 and the red square ends at 370, so 50 pixels of overlap
  // remain.
  EXPECT_NEAR(RedRunLength(480), 50, 3) << "the lens's left half still lies over the red square";
  // With the mask disabled there is no inside, so the red image disappears completely and the blue
  // one is drawn everywhere.
  lens->GetComponent<UiMask>()->SetEnabled(false);
  Draw();
  EXPECT_EQ(RedRunLength(480), 0) << "no mask: nothing shows inside one";
  EXPECT_EQ(Pixel(270, 480).b, 255);
}

TEST(EllipseBands, CoverTheEllipseOnceInBandsOfTheGivenHeight) {
  struct Case {
    PixelRect bounds;
    int band;
  };
  // Bands of 3 do not divide heights of 100 or 7, so the last band has to be shorter. The others
  // try a single pixel and a band height of 0, which must still produce bands.
  const Case cases[] = {{{10, 20, 100, 100}, 3}, {{0, 0, 40, 7}, 3}, {{5, 5, 1, 1}, 1}, {{0, 0, 30, 30}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bounds.w << "x" << c.bounds.h << " band " << c.band);
    const std::vector<PixelRect> bands = EllipseBands(c.bounds, c.band);
    ASSERT_FALSE(bands.empty());
    long area = 0;
    for (std::size_t i = 0; i < bands.size(); ++i) {
      const PixelRect& b = bands[i];
      // A rectangle that lies within the bounds is unchanged by intersecting it with them.
      EXPECT_EQ(PixelRect::Intersect(b, c.bounds), b) << "inside the bounds";
      if (i > 0) {
        // Each band must start exactly where the one before it ended. A gap would leave a stripe
        // of the mask open, and an overlap would cover rows twice.
        EXPECT_EQ(b.y, bands[i - 1].y + bands[i - 1].h) << "bands touch and never overlap";
      }
      area += static_cast<long>(b.w) * b.h;
    }
    const double ellipse = 3.14159265 * c.bounds.w * c.bounds.h / 4;
    // Bands are rectangles, so their edges only approximate the curve. The 10 percent covers that
    // on large shapes, and the extra 2 pixels matter for the smallest: one pixel against an
    // ellipse of 0.785.
    EXPECT_NEAR(area, ellipse, ellipse * 0.1 + 2);
  }
  EXPECT_TRUE(EllipseBands({0, 0, 0, 10}, 3).empty());
}

// A screen switches its own canvas off to hide its buttons under a cover: inside the outer
// canvas, the switched-off one neither draws nor takes a touch, and the rest still does.
TEST_F(Canvases, ANestedCanvasSwitchedOffHidesItsTreeFromTheEyeAndTheFinger) {
  Canvas* canvas = MakeCanvas();
  GameObject* root = canvas->gameObject();
  Image* back = MakeImage(root, {1, 0, 0, 1}, {0, 0}, {400, 400});
  GameObject* hud = engine_.CreateObject("hud", root, true);
  hud->rectTransform()->SetAnchorMin({0, 0});
  hud->rectTransform()->SetAnchorMax({1, 1});
  // With the anchors at opposite corners of the parent, a size delta of zero means exactly the
  // parent's size, so the nested canvas fills the outer one.
  hud->rectTransform()->SetSizeDelta({0, 0});
  Canvas* own = hud->AddComponent<Canvas>();
  Image* button = MakeImage(hud, {0, 0, 1, 1}, {0, 0}, {200, 200});
  Draw();
  EXPECT_EQ(Pixel(270, 480).b, 255);
  // Found while the button is still visible and reused after its canvas is switched off, so both
  // raycasts test the same point. value() throws if the button has no centre on screen.
  const Vec2 centre = ScreenCentreOf(*button->gameObject()).value();
  EXPECT_EQ(UiRaycast(engine_, centre), button->gameObject());

  own->SetEnabled(false);
  Draw();
  EXPECT_EQ(Pixel(270, 480).b, 0);
  EXPECT_EQ(Pixel(270, 480).r, 255) << "the outer canvas still draws its own";
  // The touch passes through the hidden button to the red image behind it and is not swallowed by
  // the disabled canvas.
  EXPECT_EQ(UiRaycast(engine_, centre), back->gameObject());
}

TEST_F(Canvases, ACanvasWithACameraIsDrawnOnlyByThatCamera) {
  GameObject* other = engine_.CreateObject("ui camera");
  other->transform()->SetLocalPosition({0, 0, -10});
  auto* uiCam = other->AddComponent<Camera>();
  uiCam->SetDepth(1);
  // The second camera draws after the first, and clearing would wipe out what is already on the
  // screen.
  uiCam->SetClearFlags(Camera::ClearFlags::Nothing);
  Canvas* canvas = MakeCanvas();
  canvas->SetWorldCamera(uiCam);
  EXPECT_FALSE(canvas->VisibleTo(*camera_));
  EXPECT_TRUE(canvas->VisibleTo(*uiCam));
  MakeImage(canvas->gameObject(), {1, 1, 1, 1}, {0, 0}, {100, 100});
  Draw();
  EXPECT_EQ(Pixel(270, 480).g, 255);
}

TEST_F(Canvases, AnOverlayIsDrawnOverEveryCameraAndStaysPutFrameAfterFrame) {
  // The game's own popup camera draws late and covers the whole screen in red.
  GameObject* other = engine_.CreateObject("popup camera");
  other->transform()->SetLocalPosition({0, 0, -10});
  auto* popupCam = other->AddComponent<Camera>();
  popupCam->SetDepth(50);
  popupCam->SetClearFlags(Camera::ClearFlags::Nothing);
  Canvas* popups = MakeCanvas();
  popups->SetWorldCamera(popupCam);
  // Both this order and the camera depth of 50 are set high on purpose: the overlay has to win
  // over them by being an overlay, not by a larger number.
  popups->SetSortingOrder(40000);
  MakeImage(popups->gameObject(), {1, 0, 0, 1}, {0, 0}, {1080, 1920});

  const OverlayCanvas overlay = CreateOverlayCanvas(engine_, nullptr, "overlay", 10);
  MakeImage(overlay.canvas->gameObject(), {0, 0, 1, 1}, {0, 0}, {200, 200});
  // A full engine frame runs before each drawing, so an overlay that drifted or lost its place
  // when the engine updates would fail on the second or third round.
  for (int frame = 0; frame < 3; ++frame) {
    engine_.Frame(1.0f / 60);
    Draw();
    EXPECT_EQ(Pixel(270, 480).b, 255) << "frame " << frame;
    EXPECT_EQ(Pixel(270, 480).r, 0) << "frame " << frame;
    EXPECT_EQ(Pixel(20, 20).r, 255) << "only the overlay's own image covers the game";
  }
  // Destroying the holder must take the overlay's canvas and image away, which uncovers the red
  // popup at the centre.
  engine_.Destroy(overlay.holder);
  engine_.Frame(1.0f / 60);
  Draw();
  EXPECT_EQ(Pixel(270, 480).r, 255);
}

struct GroupCase {
  float outerAlpha, innerAlpha;
  bool innerIgnoresParents, outerEnabled;
  float expected;
};

TEST_F(Canvases, GroupsMultiplyAlphaUntilOneIgnoresItsParents) {
  // The image's own alpha of 0.5 is a factor in each row: 0.5 * 0.5 * 0.5 = 0.125, and without the
  // outer group 0.5 * 0.5 = 0.25. In the last row the disabled outer group drops out, leaving 1 *
  // 0.5.
  const GroupCase cases[] = {
      {0.5f, 0.5f, false, true, 0.125f},  // image alpha 0.5 too
      {0.5f, 0.5f, true, true, 0.25f},
      {0.0f, 1.0f, false, true, 0.0f},
      {0.2f, 1.0f, false, false, 0.5f},  // a disabled group does nothing
  };
  Canvas* canvas = MakeCanvas();
  GameObject* outer = engine_.CreateObject("outer", canvas->gameObject(), true);
  GameObject* inner = engine_.CreateObject("inner", outer, true);
  auto* og = outer->AddComponent<CanvasGroup>();
  auto* ig = inner->AddComponent<CanvasGroup>();
  Image* img = MakeImage(inner, {1, 1, 1, 0.5f}, {0, 0}, {10, 10});
  for (const GroupCase& c : cases) {
    og->SetAlpha(c.outerAlpha);
    og->SetEnabled(c.outerEnabled);
    ig->SetAlpha(c.innerAlpha);
    ig->SetIgnoreParentGroups(c.innerIgnoresParents);
    EXPECT_NEAR(img->EffectiveAlpha(), c.expected, 1e-6f);
  }
  // The last row left the outer group disabled, and a disabled group would have no say in the
  // checks below.
  og->SetEnabled(true);
  ig->SetIgnoreParentGroups(false);
  og->SetInteractable(false);
  EXPECT_FALSE(CanvasGroup::InteractableAt(*img->gameObject()));
  // Ignoring parents cuts off the interactable flag in the same way as alpha, so the outer group's
  // refusal no longer reaches the image.
  ig->SetIgnoreParentGroups(true);
  EXPECT_TRUE(CanvasGroup::InteractableAt(*img->gameObject()));
  ig->SetBlocksRaycasts(false);
  EXPECT_FALSE(CanvasGroup::BlocksRaycastsAt(*img->gameObject()));
  // Flags pass from a parent down to its children, not upwards: the inner group's setting does not
  // touch the outer object.
  EXPECT_TRUE(CanvasGroup::BlocksRaycastsAt(*outer));
}

TEST_F(Canvases, ImagesSizeThemselvesKeepTheirAspectAndFillPart) {
  Canvas* canvas = MakeCanvas();
  Image* img = MakeImage(canvas->gameObject(), {1, 1, 1, 1}, {0, 0}, {10, 10});
  img->SetNativeSize();  // no sprite: nothing changes
  EXPECT_EQ(img->rectTransform()->sizeDelta(), (Vec2{10, 10}));
  // 200 x 100 pixels at 200 pixels per unit are 1 x 0.5 units, and at 100 canvas units to the unit
  // the native size becomes 100 x 50.
  img->SetSprite(Sprite::FromPixels(std::make_shared<PixelBuffer>(200, 100), 200));
  img->SetNativeSize();
  EXPECT_EQ(img->rectTransform()->sizeDelta(), (Vec2{100, 50}));

  img->rectTransform()->SetSizeDelta({100, 100});
  img->SetPreserveAspect(true);
  // A 2:1 sprite in a 100 x 100 rectangle keeps the full width and gets a height of 50, centred,
  // so it starts at y = -25.
  EXPECT_EQ(img->DrawnRect(), (Rect{-50, -25, 100, 50}));

  img->SetType(Image::Type::Filled);
  // `area` is a share of the unit square, because the fill polygon is given in coordinates from 0
  // to 1 whatever the size of the image.
  struct Fill {
    Image::FillMethod method;
    int origin;
    float amount;
    float area;
  };
  // Radial fills sweep an angle, so their area matches the amount at whole eighths.
  const Fill fills[] = {
      {Image::FillMethod::Horizontal, 0, 0.3f, 0.3f},  {Image::FillMethod::Vertical, 1, 0.6f, 0.6f},
      {Image::FillMethod::Radial360, 2, 0.25f, 0.25f}, {Image::FillMethod::Radial360, 0, 0.625f, 0.625f},
      {Image::FillMethod::Radial360, 3, 0.125f, 0.125f}, {Image::FillMethod::Radial360, 1, 0.0f, 0.0f},
  };
  for (const Fill& f : fills) {
    img->SetFillMethod(f.method);
    img->SetFillOrigin(f.origin);
    img->SetFillAmount(f.amount);
    const auto poly = img->FillPolygon();
    // An amount of 0 may give no polygon at all, which counts as no area. An eighth is the
    // triangle between the centre, the middle of a side and a corner: 0.5 * 0.5 / 2 = 0.125.
    EXPECT_NEAR(poly.empty() ? 0 : PolygonArea(poly), f.area, 1e-4f)
        << static_cast<int>(f.method) << " origin " << f.origin << " amount " << f.amount;
  }
  // A quarter from the top, clockwise: the top-right quarter of the square.
  img->SetFillMethod(Image::FillMethod::Radial360);
  img->SetFillOrigin(2);
  img->SetFillAmount(0.25f);
  auto poly = img->FillPolygon();
  // The starting values are the opposite ends of the 0 to 1 range, so the first corner replaces
  // them wherever it lies.
  float maxX = 0, minX = 1;
  for (Vec2 p : poly) {
    maxX = std::max(maxX, p.x);
    minX = std::min(minX, p.x);
  }
  EXPECT_NEAR(minX, 0.5f, 1e-5f);
  EXPECT_NEAR(maxX, 1.0f, 1e-5f);
  img->SetFillClockwise(false);
  poly = img->FillPolygon();
  // Reset, because the clockwise pass left 1.0 here and a maximum would not come down again.
  maxX = 0;
  for (Vec2 p : poly) maxX = std::max(maxX, p.x);
  EXPECT_NEAR(maxX, 0.5f, 1e-5f) << "anticlockwise fills the top-left quarter";
}

}  // namespace
}  // namespace tw

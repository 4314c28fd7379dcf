// Sprites drawn into a software surface: projection of turned sprites, SVG rasters per
// size bucket, tint and flips, masks, meshes and pixel-buffer uploads.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/log/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "support/render_fixture.h"

namespace tw {
namespace {

using testing::RenderTest;
using testing::Rgba;
using testing::SolidSprite;

constexpr std::uint32_t kRed = PackRGBA(255, 0, 0, 255);
constexpr std::uint32_t kBlue = PackRGBA(0, 0, 255, 255);

class Sprites : public RenderTest {
 protected:
  SpriteRenderer* Add(std::shared_ptr<Sprite> sprite, Vec3 at = {}) {
    GameObject* o = engine_.CreateObject("sprite");
    o->transform()->SetLocalPosition(at);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite(std::move(sprite));
    return r;
  }
  std::filesystem::path WriteFile(const std::string& name, const std::string& text) {
    auto dir = std::filesystem::temp_directory_path() / "tw_render_sprite_test";
    std::filesystem::create_directories(dir);
    auto path = dir / name;
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(Sprites, ASpriteTurnedAboutYShowsCosineOfItsWidth) {
  // 4 units wide = 384 pixels at 96 pixels per unit.
  SpriteRenderer* r = Add(SolidSprite(kRed));
  r->transform()->SetLocalScale({4, 2, 1});
  for (float angle : {0.0f, 30.0f, 60.0f, 75.0f, 120.0f}) {
    r->transform()->SetLocalEulerAngles({0, angle, 0});
    Draw();
    const float expected = 384 * std::abs(std::cos(angle * kDeg2Rad));
    EXPECT_NEAR(RedRunLength(480), expected, 2.0f) << angle << " degrees";
    EXPECT_NEAR(RedRunLength(480 - 80), expected, 2.0f) << "the height is not foreshortened";
  }
  r->transform()->SetLocalEulerAngles({0, 90, 0});
  Draw();
  EXPECT_LE(RedRunLength(480), 1) << "edge-on, nothing shows";
}

TEST_F(Sprites, ASpriteTurnedAboutXShowsCosineOfItsHeight) {
  SpriteRenderer* r = Add(SolidSprite(kRed));
  r->transform()->SetLocalScale({4, 4, 1});
  r->transform()->SetLocalEulerAngles({60, 0, 0});
  Draw();
  int rows = 0;
  for (int y = 0; y < height_; ++y) rows += Pixel(270, y).r > 127;
  EXPECT_NEAR(rows, 192, 2);
}

TEST_F(Sprites, PivotTintAndFlipsPlaceAndColourThePixels) {
  auto buf = std::make_shared<PixelBuffer>(100, 100, kBlue);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 50; ++x) buf->Set(x, y, kRed);  // the left half is red
  SpriteRenderer* r = Add(Sprite::FromPixels(buf, 100, {0, 0}));  // pivot at the bottom left
  Draw();
  // The sprite spans 96 pixels right and up from the centre of the view (270, 480).
  EXPECT_GT(Pixel(290, 470).r, 200);
  EXPECT_GT(Pixel(350, 470).b, 200);
  EXPECT_EQ(Pixel(250, 470).r, 0) << "nothing left of the pivot";
  r->SetFlipX(true);
  Draw();
  EXPECT_GT(Pixel(290, 470).b, 200);
  r->SetColor({1, 1, 1, 0.5f});
  Draw();
  EXPECT_NEAR(Pixel(290, 470).b, 128, 3) << "half alpha over black";
}

TEST_F(Sprites, QuarterTurnsAboutZDrawTurned) {
  // A quarter turn keeps the quad axis-aligned on screen, which is where a renderer can
  // take it for an unturned rectangle: the picture must turn, not just its bounds. Small
  // quads reach the renderer whole, big ones in pieces; both must turn.
  auto buf = std::make_shared<PixelBuffer>(100, 100, kBlue);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 50; ++x) buf->Set(x, y, kRed);  // the left half is red
  SpriteRenderer* r = Add(Sprite::FromPixels(buf));
  auto painted = [](Rgba p) { return p.r + p.b > 200; };
  for (int units : {1, 2}) {
    r->transform()->SetLocalScale({2.0f * units, 1.0f * units, 1});
    const int longSide = 192 * units, quarter = longSide / 4;  // about the view's centre (270, 480)
    struct Case {
      float degrees;
      int redDx, redDy;  // where the red half lies from the centre, in quarters of the long side
    };
    const Case cases[] = {{0, -1, 0}, {90, 0, 1}, {180, 1, 0}, {270, 0, -1}, {-90, 0, -1}, {450, 0, 1}};
    for (const Case& c : cases) {
      r->transform()->SetLocalEulerAngles({0, 0, c.degrees});
      Draw();
      const std::string at = std::to_string(c.degrees) + " degrees, " + std::to_string(longSide) + " px";
      const Rgba red = Pixel(270 + c.redDx * quarter, 480 + c.redDy * quarter);
      const Rgba blue = Pixel(270 - c.redDx * quarter, 480 - c.redDy * quarter);
      EXPECT_TRUE(red.r > 200 && red.b < 50) << at << ": the red half";
      EXPECT_TRUE(blue.b > 200 && blue.r < 50) << at << ": the blue half";
      const bool upright = c.redDx == 0;
      int across = 0, down = 0;
      for (int x = 0; x < width_; ++x) across += painted(Pixel(x, 480));
      for (int y = 0; y < height_; ++y) down += painted(Pixel(270, y));
      EXPECT_NEAR(across, upright ? longSide / 2 : longSide, 2) << at;
      EXPECT_NEAR(down, upright ? longSide : longSide / 2, 2) << at;
    }
  }
}

TEST_F(Sprites, SvgSpritesRasteriseOncePerSizeBucketAtTheDrawnSize) {
  auto path = WriteFile("disc.svg",
                        R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">)"
                        R"(<rect width="200" height="100" fill="#06d6a0"/></svg>)");
  auto sprite = Sprite::Load(path.string());
  ASSERT_TRUE(sprite);
  EXPECT_TRUE(sprite->isVector());
  EXPECT_FLOAT_EQ(sprite->size().x, 2);
  EXPECT_FLOAT_EQ(sprite->size().y, 1);
  SpriteRenderer* r = Add(sprite);
  Draw();
  Draw();
  EXPECT_EQ(sprite->rasterisations(), 1) << "the same size reuses its raster";
  const auto px = Pixel(270, 480);
  EXPECT_EQ(px.r, 6);
  EXPECT_EQ(px.g, 214);
  EXPECT_EQ(px.b, 160);
  EXPECT_EQ(RedRunLength(480), 0);
  r->transform()->SetLocalScale({1.02f, 1.02f, 1});
  Draw();
  EXPECT_EQ(sprite->rasterisations(), 1) << "a small zoom stays in its bucket";
  r->transform()->SetLocalScale({2.5f, 2.5f, 1});
  Draw();
  EXPECT_EQ(sprite->rasterisations(), 2);
  r->transform()->SetLocalScale({1, 1, 1});
  Draw();
  EXPECT_EQ(sprite->rasterisations(), 2) << "zooming back finds the earlier raster";
  EXPECT_EQ(Sprite::SizeBucket(1.0f), 0);
  EXPECT_EQ(Sprite::SizeBucket(2.0f), 4);
  EXPECT_EQ(Sprite::SizeBucket(1.1f), 1);
  EXPECT_EQ(Sprite::SizeBucket(0.5f), -4);
}

TEST_F(Sprites, LoadingReportsMissingAndBrokenFiles) {
  log::Capture capture;
  EXPECT_FALSE(Sprite::Load("/no/such/sprite.svg"));
  EXPECT_TRUE(capture.Contains("cannot read the sprite '/no/such/sprite.svg'"));
  auto junk = WriteFile("junk.png", "this is not an image");
  EXPECT_FALSE(Sprite::Load(junk.string()));
  EXPECT_TRUE(capture.Contains("junk.png"));
  // A gradient the rasteriser would draw flat is refused by file, line and element.
  auto flat = WriteFile("flat_sky.svg", "<svg width=\"10\" height=\"10\">\n<linearGradient id=\"sky\" y2=\"1\">"
                                        "<stop offset=\"0\"/><stop offset=\"1\"/></linearGradient></svg>");
  EXPECT_FALSE(Sprite::Load(flat.string()));
  EXPECT_TRUE(capture.Contains("flat_sky.svg' is broken at line 2: <linearGradient id=\"sky\"> has y2=\"1\""));
  auto ok = WriteFile("ok.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)");
  EXPECT_TRUE(Sprite::Load(ok.string(), -3));
  EXPECT_TRUE(capture.Contains("pixels per unit must be positive"));
}

TEST_F(Sprites, GradientsShadeFromStopToStopAcrossTheShapeTheyFill) {
  constexpr auto kStops = R"~(<stop offset="0" stop-color="#ff0000"/><stop offset="1" stop-color="#0000ff"/>)~";
  struct Case {
    const char* name;
    std::string gradient;  // painted over a 200 x 100 rectangle
    Rgba top, middle, bottom;  // down the middle of the sprite
  };
  const Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255}, mixed{128, 0, 127, 255};
  const Case cases[] = {
      {"box units", std::string(R"~(<linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">)~") + kStops, red, mixed,
       blue},
      {"the picture's units, turned",
       std::string(R"~(<linearGradient id="g" gradientUnits="userSpaceOnUse" x2="100" y2="0" gradientTransform="rotate(90)">)~") +
           kStops,
       red, mixed, blue},
      {"stops styled and half clear",
       R"~(<linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" style="stop-color:#0000ff"/>)~"
       R"~(<stop offset="1" style="stop-color:#ff0000;stop-opacity:0.5"/>)~",
       blue, {96, 0, 96, 255}, {128, 0, 0, 255}},
      {"radial about the centre",
       std::string(R"~(<radialGradient id="g" gradientUnits="userSpaceOnUse" cx="100" cy="50" r="45">)~") + kStops, blue,
       red, blue},
  };
  SpriteRenderer* r = Add(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string kind = c.gradient.starts_with("<radial") ? "radialGradient" : "linearGradient";
    auto path = WriteFile("gradient.svg", R"~(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"><defs>)~" +
                                              c.gradient + "</" + kind +
                                              R"~(></defs><rect width="200" height="100" fill="url(#g)"/></svg>)~");
    Sprite::ForgetCached(path.string());
    auto sprite = Sprite::Load(path.string());
    ASSERT_TRUE(sprite);
    r->SetSprite(sprite);
    Draw();
    // The sprite covers rows 432 to 527 on the black background; the edge rows are blended.
    const std::pair<int, Rgba> rows[] = {{433, c.top}, {480, c.middle}, {526, c.bottom}};
    for (const auto& [y, want] : rows) {
      const Rgba got = Pixel(270, y);
      EXPECT_NEAR(got.r, want.r, 12) << "row " << y;
      EXPECT_NEAR(got.g, want.g, 12) << "row " << y;
      EXPECT_NEAR(got.b, want.b, 12) << "row " << y;
    }
  }
}

TEST_F(Sprites, MasksShowASpriteOnlyInsideOrOnlyOutsideTheirBounds) {
  SpriteRenderer* r = Add(SolidSprite(kRed));
  r->transform()->SetLocalScale({4, 4, 1});  // 384 pixels square around the centre
  GameObject* maskObj = engine_.CreateObject("mask");
  maskObj->AddComponent<SpriteMask>()->SetSprite(SolidSprite(kBlue));  // 96 pixels square
  // The mask draws nothing: without interaction the sprite shows whole.
  Draw();
  EXPECT_EQ(RedRunLength(480), 384);

  r->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
  Draw();
  EXPECT_EQ(RedRunLength(480), 96);
  EXPECT_EQ(Pixel(270, 480).r, 255);
  EXPECT_EQ(Pixel(150, 480).r, 0);

  r->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
  Draw();
  EXPECT_EQ(RedRunLength(480), 384 - 96);
  EXPECT_EQ(Pixel(270, 480).r, 0);
  EXPECT_EQ(Pixel(150, 480).r, 255);
  EXPECT_EQ(RedRunLength(200), 0) << "outside the sprite nothing is drawn either";

  // Two overlapping masks: the overlap is drawn once, so a half-transparent sprite
  // stays half-transparent there.
  GameObject* second = engine_.CreateObject("mask2");
  second->transform()->SetLocalPosition({0.5f, 0, 0});
  second->AddComponent<SpriteMask>()->SetSprite(SolidSprite(kBlue));
  r->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
  r->SetColor({1, 1, 1, 0.5f});
  Draw();
  EXPECT_EQ(RedRunLength(480), 96 + 48);
  EXPECT_NEAR(Pixel(300, 480).r, 128, 3);
}

// A paint layer as a mask: what has been painted (opaque) shows the sprite beneath, and
// painting more shows more on the next frame.
TEST_F(Sprites, AnAlphaMaskShowsASpriteWherePaintIsAndFollowsNewPaint) {
  SpriteRenderer* r = Add(SolidSprite(kRed));
  r->transform()->SetLocalScale({4, 4, 1});
  r->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
  auto paint = std::make_shared<PixelBuffer>(100, 100, PackRGBA(0, 0, 0, 0));  // 96 pixels square
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 50; ++x) paint->Set(x, y, PackRGBA(255, 255, 255, 255));
  auto* mask = engine_.CreateObject("paint")->AddComponent<SpriteMask>();
  mask->SetSprite(Sprite::FromPixels(paint));
  mask->SetShape(MaskShape::Alpha);
  Draw();
  EXPECT_EQ(RedRunLength(480), 48) << "the painted left half";
  EXPECT_EQ(Pixel(270 - 24, 480).r, 255);
  EXPECT_EQ(Pixel(270 + 24, 480).r, 0);
  for (int y = 0; y < 100; ++y)
    for (int x = 50; x < 100; ++x) paint->Set(x, y, PackRGBA(255, 255, 255, 200));
  Draw();
  EXPECT_EQ(RedRunLength(480), 96) << "fresh paint shows at once";
}

TEST_F(Sprites, RectanglesSubtractIntoDisjointPieces) {
  const PixelRect area{0, 0, 10, 10};
  auto pieces = SubtractRect(area, {3, 3, 4, 4});
  int covered = 0;
  for (auto& p : pieces) covered += p.w * p.h;
  EXPECT_EQ(pieces.size(), 4u);
  EXPECT_EQ(covered, 100 - 16);
  EXPECT_EQ(SubtractRect(area, {20, 20, 5, 5}), std::vector<PixelRect>{area});
  EXPECT_TRUE(SubtractRect(area, {-1, -1, 12, 12}).empty());
}

TEST_F(Sprites, MeshesDrawTexturedTrianglesAndRefuseBadIndices) {
  GameObject* o = engine_.CreateObject("mesh");
  auto* m = o->AddComponent<MeshRenderer>();
  auto buf = std::make_shared<PixelBuffer>(2, 1, kRed);
  buf->Set(1, 0, kBlue);
  m->SetPixels(buf);
  Mesh mesh;
  mesh.vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
  mesh.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  mesh.triangles = {0, 1, 2, 0, 2, 3};
  m->SetMesh(mesh);
  Draw();
  EXPECT_GT(Pixel(230, 480).r, 200) << "left texel on the left";
  EXPECT_GT(Pixel(310, 480).b, 200) << "right texel on the right";
  EXPECT_EQ(RedRunLength(380), 0) << "outside the mesh";

  // A paint layer changes one pixel: only that pixel is uploaded and it shows.
  const auto uploaded = buf->uploadedPixels();
  buf->Set(0, 0, PackRGBA(0, 255, 0, 255));
  Draw();
  EXPECT_EQ(buf->uploadedPixels(), uploaded + 1);
  EXPECT_GT(Pixel(230, 480).g, 200);

  log::Capture capture;
  mesh.triangles = {0, 1, 7};
  m->SetMesh(mesh);
  Draw();
  EXPECT_TRUE(capture.Contains("triangle index 7 is outside the 4 vertices"));
  EXPECT_EQ(Pixel(230, 480).g, 0) << "a bad mesh draws nothing";
}

// A mesh keeps its vertex colours between frames: a new tint, new colours and a move must
// each still show on the next draw.
TEST_F(Sprites, AMeshFollowsItsTintItsColoursAndItsObject) {
  GameObject* o = engine_.CreateObject("mesh");
  auto* m = o->AddComponent<MeshRenderer>();
  Mesh mesh;
  mesh.vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
  mesh.colors.assign(4, Color::White());
  mesh.triangles = {0, 1, 2, 0, 2, 3};
  m->SetMesh(mesh);
  m->SetColor({0, 0, 1, 1});
  Draw();
  EXPECT_GT(Pixel(270, 480).b, 200);
  EXPECT_EQ(Pixel(270, 480).r, 0);

  m->SetColor(Color::White());
  Draw();
  EXPECT_GT(Pixel(270, 480).r, 200) << "the tint taken off";

  mesh.colors.assign(4, {1, 0, 0, 1});
  m->SetMesh(mesh);
  Draw();
  EXPECT_GT(Pixel(270, 480).r, 200);
  EXPECT_EQ(Pixel(270, 480).b, 0) << "the new mesh's colours";

  o->transform()->SetLocalPosition({2, 0, 0});  // 192 pixels right
  Draw();
  EXPECT_EQ(Pixel(270, 480).r, 0) << "moved away";
  EXPECT_GT(Pixel(462, 480).r, 200) << "drawn where it went";
}

class FullSizeSprites : public Sprites {
 protected:
  FullSizeSprites() {
    width_ = 1080;
    height_ = 1920;
  }
};

TEST_F(FullSizeSprites, BigTexturedQuadsDrawWithoutSoftwareRendererArtifacts) {
  // A full-view background: SDL's software triangle blitter reads wrong texels (or
  // crashes) on triangles this big unless the device splits them.
  auto buf = std::make_shared<PixelBuffer>(1080, 1920);
  for (int y = 0; y < 1920; ++y)
    for (int x = 0; x < 1080; ++x) buf->Set(x, y, ((x / 40 + y / 40) % 2) ? kRed : kBlue);
  Add(Sprite::FromPixels(buf, 192));  // 5.625 x 10 units: exactly the view
  Draw();
  int wrong = 0;
  for (int y = 0; y < height_; y += 3)
    for (int x = 0; x < width_; x += 3) {
      if (x % 40 < 2 || x % 40 > 38 || y % 40 < 2 || y % 40 > 38) continue;  // square edges
      const bool red = ((x / 40 + y / 40) % 2) != 0;
      const auto p = Pixel(x, y);
      wrong += red ? p.r < 200 : p.b < 200;
    }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace tw

// Cutting a pictured body in two: what each side keeps of the picture and of the colliders, and
// the lines that divide nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/content/content_path.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/cut/sprite_cutter.h"
#include "platform/physics/polygon_colliders2d.h"
#include "platform/physics/primitive_colliders2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace tw {
namespace {

float MeshArea(const Mesh& m) {
  float a = 0;
  for (std::size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
    const Vec2 p = m.vertices[m.triangles[i]].xy(), q = m.vertices[m.triangles[i + 1]].xy(),
               r = m.vertices[m.triangles[i + 2]].xy();
    a += 0.5f * std::fabs(Vec2::Cross(q - p, r - p));
  }
  return a;
}

float ColliderArea(GameObject* o) {
  float a = 0;
  for (auto* c : o->GetComponents<PolygonCollider2D>())
    for (const Path2D& p : c->pieces()) a += std::fabs(SignedArea(p));
  return a;
}

class SpriteCutterTest : public ::testing::Test {
 protected:
  GameObject* Crate(Vec2 at) {
    GameObject* o = engine.CreateObject("Crate");
    o->transform()->SetPosition({at, 0});
    auto* sr = o->AddComponent<SpriteRenderer>();
    // 170 px at 170 px a unit: one unit square around the origin.
    sr->SetSprite(Sprite::Load((ContentRoot() / "sprites/levels/save/common/rock.svg").string(), 170));
    sr->SetSortingOrder(4);
    o->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    o->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    engine.Frame(1.0f / 60);
    return o;
  }
  Engine engine;
};

TEST_F(SpriteCutterTest, ACutSplitsPictureAndCollidersAndTheNewSideHasNoBody) {
  GameObject* crate = Crate({2, 1});
  // A vertical line at world x 2.3: the origin's side (x < 0.3 locally) is 0.8 of the square.
  SpriteCutResult cut = CutSprite(crate, {2.3f, -5}, {2.3f, 5});
  ASSERT_EQ(cut.firstSide, crate);
  ASSERT_NE(cut.secondSide, nullptr);
  auto* keptMesh = crate->GetComponent<MeshRenderer>();
  auto* offMesh = cut.secondSide->GetComponent<MeshRenderer>();
  ASSERT_TRUE(keptMesh && offMesh);
  EXPECT_NEAR(MeshArea(keptMesh->mesh()), 0.8f, 1e-3);
  EXPECT_NEAR(MeshArea(offMesh->mesh()), 0.2f, 1e-3);
  EXPECT_EQ(offMesh->sortingOrder(), 4);
  EXPECT_FALSE(crate->GetComponent<SpriteRenderer>()->enabled()) << "the mesh draws the kept part now";
  EXPECT_EQ(keptMesh->sprite(), offMesh->sprite()) << "each side shows its piece of the same picture";
  for (const Vec2& uv : offMesh->mesh().uv) EXPECT_GE(uv.x, 0.8f - 1e-3f) << "the right part of the picture";
  EXPECT_EQ(cut.secondSide->transform()->position().xy(), (Vec2{2, 1}));
  EXPECT_EQ(cut.secondSide->GetComponent<Rigidbody2D>(), nullptr);
  EXPECT_NE(crate->GetComponent<Rigidbody2D>(), nullptr);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(crate->GetComponent<BoxCollider2D>(), nullptr) << "the box gave way to the cut outline";
  EXPECT_NEAR(ColliderArea(crate), 0.8f, 1e-3);
  EXPECT_NEAR(ColliderArea(cut.secondSide), 0.2f, 1e-3);

  // A trimmed piece can be cut again, from its own mesh.
  cut.secondSide->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
  SpriteCutResult again = CutSprite(cut.secondSide, {0, 1}, {5, 1});
  ASSERT_NE(again.secondSide, nullptr);
  EXPECT_NEAR(MeshArea(again.secondSide->GetComponent<MeshRenderer>()->mesh()) +
                  MeshArea(cut.secondSide->GetComponent<MeshRenderer>()->mesh()),
              0.2f, 1e-3);
}

TEST_F(SpriteCutterTest, LinesThatDivideNothing) {
  struct Case {
    const char* name;
    Vec2 a, b;
  };
  const Case cases[] = {
      {"zero length", {0.1f, 0.1f}, {0.1f, 0.1f}},
      {"misses the picture", {-5, 3}, {5, 3}},
      {"runs along an edge", {-5, 0.5f}, {5, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* crate = Crate({0, 0});
    SpriteCutResult cut = CutSprite(crate, c.a, c.b);
    EXPECT_EQ(cut.firstSide, crate);
    EXPECT_EQ(cut.secondSide, nullptr);
    EXPECT_EQ(crate->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_NE(crate->GetComponent<BoxCollider2D>(), nullptr);
    engine.Destroy(crate);
  }
  GameObject* bare = engine.CreateObject("NoPicture");
  bare->AddComponent<BoxCollider2D>();
  EXPECT_EQ(CutSprite(bare, {-5, 0}, {5, 0}).secondSide, nullptr) << "no sprite, nothing to cut";
}

TEST_F(SpriteCutterTest, EveryPieceSamplesInsideItsPicture) {
  // The fixed-point clipper can put a corner a hair past the picture's edge, and a texture
  // coordinate past it loses the whole triangle on the software renderer. The wrecking ball's
  // bottom edge is such a place.
  const Vec2 cuts[][2] = {{{-1, 1.95f}, {1, 1.95f}}, {{-1, 1.2f}, {1, 1.5f}}, {{-0.3f, -1}, {0.2f, 4}}};
  for (const auto& line : cuts) {
    GameObject* ball = Crate({0, 2.55f});
    ball->GetComponent<SpriteRenderer>()->SetSprite(
        Sprite::Load((ContentRoot() / "sprites/levels/save/18/wrecking_ball.svg").string(), 192, {0.5f, 0.9726f}));
    SpriteCutResult cut = CutSprite(ball, line[0], line[1]);
    ASSERT_NE(cut.secondSide, nullptr);
    for (GameObject* side : {cut.firstSide, cut.secondSide})
      for (const Vec2& uv : side->GetComponent<MeshRenderer>()->mesh().uv) {
        EXPECT_GE(uv.x, 0.f);
        EXPECT_LE(uv.x, 1.f);
        EXPECT_GE(uv.y, 0.f);
        EXPECT_LE(uv.y, 1.f);
      }
  }
}

}  // namespace
}  // namespace tw

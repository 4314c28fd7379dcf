// Collider shapes: convex splitting of outlines, sizes in local (canvas) units, rebuilds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/physics/polygon_colliders2d.h"
#include "support/physics_test_util.h"

namespace tw::testing {
namespace {

float AreaOf(const std::vector<Path2D>& pieces) {
  float a = 0;
  for (const auto& p : pieces) a += SignedArea(p);
  return a;
}

bool Convex(const Path2D& p) {
  for (std::size_t i = 0, n = p.size(); i < n; ++i)
    if (Vec2::Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]) < -1e-6f) return false;
  return true;
}

// A U: 6 wide, 5 tall, walls and floor 1 thick: 6 + 2 * 4 = 14 square units.
const Path2D kU{{0, 0}, {6, 0}, {6, 5}, {5, 5}, {5, 1}, {1, 1}, {1, 5}, {0, 5}};

// The band a stroke makes: back along one side, forward along the other.
Path2D Band(int points, float width) {
  Path2D left, right;
  for (int i = 0; i < points; ++i) {
    const float x = i * 0.25f, y = std::sin(x * 1.7f) * 1.5f;
    const float dx = 0.25f, dy = (std::sin((x + 0.25f) * 1.7f) - std::sin(x * 1.7f)) * 1.5f;
    const float len = std::sqrt(dx * dx + dy * dy);
    const Vec2 n{-dy / len * width / 2, dx / len * width / 2};
    left.insert(left.begin(), Vec2{x, y} - n);
    right.push_back(Vec2{x, y} + n);
  }
  left.insert(left.end(), right.begin(), right.end());
  return left;
}

TEST(ConvexSplit, KeepsTheAreaOfConcaveOutlines) {
  struct Case {
    const char* name;
    std::vector<Path2D> paths;
    float area;  // expected
  };
  const Path2D square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  const Path2D hole{{1, 1}, {3, 1}, {3, 3}, {1, 3}};
  Path2D reversedU(kU.rbegin(), kU.rend());
  const Path2D band = Band(120, 0.2f);
  const Case cases[] = {
      {"U", {kU}, 14},
      {"U clockwise", {reversedU}, 14},
      {"stroke band", {band}, std::fabs(SignedArea(band))},
      {"square with a hole", {square, hole}, 12},
      // A bow tie: the outline crosses itself once and its lobes wind opposite ways;
      // both stay solid.
      {"self-crossing", {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto pieces = DecomposeToConvex(c.paths);
    ASSERT_FALSE(pieces.empty());
    EXPECT_NEAR(AreaOf(pieces), c.area, c.area * 0.01f);
    for (const auto& p : pieces) {
      EXPECT_LE(p.size(), 8u);
      EXPECT_GE(p.size(), 3u);
      EXPECT_TRUE(Convex(p));
    }
  }
  EXPECT_TRUE(DecomposeToConvex({{{0, 0}, {1, 1}}}).empty());                // too few points
  EXPECT_TRUE(DecomposeToConvex({{{0, 0}, {1, 1}, {2, 2}, {3, 3}}}).empty());  // no area
}

TEST_F(PhysicsTest, PolygonColliderFixturesCoverTheOutline) {
  GameObject* o = engine.CreateObject("U");
  o->transform()->SetPosition({1, 2, 0});
  o->transform()->SetLocalScale({0.5f, 0.5f, 1});
  auto* poly = o->AddComponent<PolygonCollider2D>();
  poly->SetPath(0, kU);
  float area = 0;
  for (const auto& p : poly->WorldPolygons()) area += SignedArea(p);
  EXPECT_NEAR(area, 14 * 0.25f, 14 * 0.25f * 0.01f);
  EXPECT_TRUE(poly->OverlapPoint({1 + 0.25f, 2 + 2}));   // in the left wall
  EXPECT_FALSE(poly->OverlapPoint({1 + 1.5f, 2 + 2}));   // in the U's gap
  // A second path inside the first cuts a hole.
  poly->SetPaths({{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {3, 1}, {3, 3}, {1, 3}}});
  EXPECT_FALSE(poly->OverlapPoint({1 + 1, 2 + 1}));
  EXPECT_TRUE(poly->OverlapPoint({1 + 0.25f, 2 + 1}));
  // An empty outline is a valid shape of nothing: the drawn line starts that way.
  poly->SetPaths({{}});
  EXPECT_FALSE(poly->inWorld());
}

TEST_F(PhysicsTest, SizesAreLocalUnitsThroughTheTransformScale) {
  GameObject* canvas = engine.CreateObject("Canvas", nullptr, true);
  canvas->transform()->SetLocalScale({10.0f / 1920, 10.0f / 1920, 1});
  GameObject* item = engine.CreateObject("Item", canvas, true);
  item->rectTransform()->SetAnchoredPosition({192, 0});
  auto* box = item->AddComponent<BoxCollider2D>();
  box->SetSize({384, 192});
  Bounds b = box->bounds();
  EXPECT_NEAR(b.center.x, 1, 1e-4);
  EXPECT_NEAR(b.size().x, 2, 1e-4);
  EXPECT_NEAR(b.size().y, 1, 1e-4);

  box->SetSize({192, 192});  // a run-time change rebuilds at once
  EXPECT_NEAR(box->bounds().size().x, 1, 1e-4);
  item->transform()->SetLocalScale({2, 2, 1});  // a scale change is seen by the next sync
  physics.SyncTransforms();
  EXPECT_TRUE(physics.OverlapPoint({1.9f, 0}));
  EXPECT_NEAR(box->bounds().size().x, 2, 1e-4);

  auto* circle = engine.CreateObject("Ball", canvas, true)->AddComponent<CircleCollider2D>();
  circle->SetRadius(96);
  EXPECT_NEAR(circle->bounds().size().x, 1, 1e-4);
  EXPECT_TRUE(circle->bounds().Contains({0.49f, 0, 0}));
}

TEST_F(PhysicsTest, CapsuleAndEdgeShapes) {
  auto* capsule = engine.CreateObject("Capsule")->AddComponent<CapsuleCollider2D>();
  capsule->SetSize({1, 3});
  EXPECT_TRUE(capsule->OverlapPoint({0, 1.45f}));
  EXPECT_FALSE(capsule->OverlapPoint({0.45f, 1.45f}));  // cut off by the round end
  EXPECT_NEAR(capsule->bounds().size().y, 3, 1e-4);
  capsule->SetDirection(CapsuleDirection2D::Horizontal);
  EXPECT_NEAR(capsule->bounds().size().x, 3, 1e-4);

  // An edge chain holds up a ball dropped on it, from above or below alike.
  GameObject* ground = engine.CreateObject("Ground");
  auto* edge = ground->AddComponent<EdgeCollider2D>();
  EXPECT_FALSE(edge->SetPoints({{0, 0}}));
  ASSERT_TRUE(edge->SetPoints({{-5, -5}, {0, -5.5f}, {5, -5}}));
  GameObject* ball = engine.CreateObject("Ball");
  ball->transform()->SetPosition({0.5f, -3, 0});
  ball->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
  ball->AddComponent<Rigidbody2D>();
  Frames(120);
  EXPECT_GT(ball->transform()->position().y, -5.6f);
  EXPECT_LT(ball->transform()->position().y, -4.9f);
}

// A floor laid as one edge of many segments must be smooth: a box sliding along it without
// friction keeps its speed and stays on it, where separate segments catch its corners at the
// joins. The same floor holds a ball thrown up at it from below.
TEST_F(PhysicsTest, AnEdgeOfManySegmentsIsSmoothWhereTheyMeetAndSolidFromBelow) {
  GameObject* floor = engine.CreateObject("Floor");
  Path2D points;
  for (int i = 0; i <= 40; ++i) points.push_back({-10.0f + i * 0.5f, 0});
  ASSERT_TRUE(floor->AddComponent<EdgeCollider2D>()->SetPoints(points));
  auto ice = std::make_shared<PhysicsMaterial2D>("Ice", 0.0f, 0.0f);
  GameObject* box = DynamicBox("Box", {-8, 0.26f}, {0.5f, 0.5f});
  auto* rb = box->GetComponent<Rigidbody2D>();
  rb->SetSharedMaterial(ice);
  rb->SetVelocity({6, 0});
  float slowest = 6, highest = 0;
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    slowest = std::min(slowest, rb->velocity().x);
    highest = std::max(highest, box->transform()->position().y);
  }
  EXPECT_GT(slowest, 5.9f) << "the box caught on a join";
  EXPECT_LT(highest, 0.3f) << "the box hopped at a join";
  EXPECT_GT(box->transform()->position().x, 5.0f);

  GameObject* ball = engine.CreateObject("Ball");
  ball->transform()->SetPosition({3, -2, 0});
  ball->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
  auto* ballBody = ball->AddComponent<Rigidbody2D>();
  ballBody->SetGravityScale(0);
  ballBody->SetVelocity({0, 8});
  Frames(60);
  EXPECT_LT(ball->transform()->position().y, -0.2f) << "the ball went up through the floor";
}

// A collider that grows at its end (a line being drawn) keeps the fixtures it had: a body
// resting on the first part neither leaves nor touches it anew.
TEST_F(PhysicsTest, AColliderThatGrowsKeepsItsContacts) {
  GameObject* wall = engine.CreateObject("Wall");
  auto* poly = wall->AddComponent<PolygonCollider2D>();
  std::vector<Path2D> paths{{{-2, -1}, {0, -1}, {0, 0}, {-2, 0}}};
  poly->SetPaths(paths);
  auto* probe = wall->AddComponent<ContactProbe>(&log);
  GameObject* box = DynamicBox("Box", {-1, 0.5f}, {0.5f, 0.5f});
  Frames(60);
  ASSERT_NE(std::find(log.begin(), log.end(), "Wall:CollisionEnter:Box"), log.end());
  Take();
  for (int i = 1; i <= 5; ++i) {
    const float x = 2.5f * i - 2;  // apart, so each stays a piece of its own
    paths.push_back({{x, -1}, {x + 2, -1}, {x + 2, 0}, {x, 0}});
    poly->SetPaths(paths);
    Frames(1);
  }
  EXPECT_EQ(poly->shapeCount(), 6);
  for (const std::string& line : Take()) EXPECT_EQ(line, "Wall:CollisionStay:Box");
  EXPECT_NEAR(box->transform()->position().y, 0.25f, 0.05f);
  (void)probe;
}

}  // namespace
}  // namespace tw::testing

// Point queries (topmost first), ray casts and line casts with layer masks.
#include <gtest/gtest.h>

#include <cmath>

#include "support/physics_test_util.h"

namespace tw::testing {
namespace {

std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
  std::vector<std::string> out;
  for (auto* c : cs) out.push_back(c->gameObject()->name());
  return out;
}
std::vector<std::string> Names(const std::vector<RaycastHit2D>& hs) {
  std::vector<std::string> out;
  for (auto& h : hs) out.push_back(h.collider->gameObject()->name());
  return out;
}
using Lines = std::vector<std::string>;

TEST_F(PhysicsTest, PointQueryListsTopmostFirst) {
  Box("Back", {0, 0}, {4, 4});
  GameObject* mid = Box("Middle", {0.5f, 0}, {2, 2});
  Box("Front", {-0.5f, 0}, {2, 2});
  Box("Elsewhere", {5, 5}, {1, 1});

  // Without a renderer, later objects are drawn on top.
  EXPECT_EQ(Names(physics.OverlapPointAll({0, 0})), (Lines{"Front", "Middle", "Back"}));
  EXPECT_EQ(Names(physics.OverlapPointAll({1.2f, 0})), (Lines{"Middle", "Back"}));
  EXPECT_EQ(physics.OverlapPoint({3, 3}), nullptr);
  // A zero-direction cast is the same query, in the same order.
  EXPECT_EQ(Names(physics.RaycastAll({0, 0}, {0, 0})), (Lines{"Front", "Middle", "Back"}));

  // The renderer's order wins once it is set: here Middle is given the highest order.
  physics.SetDrawnAbove([mid](const Collider2D& a, const Collider2D& b) {
    auto rank = [mid](const Collider2D& c) {
      return std::pair(c.gameObject() == mid ? 10 : 0, c.gameObject()->instanceId());
    };
    return rank(a) > rank(b);
  });
  EXPECT_EQ(Names(physics.OverlapPointAll({0, 0})), (Lines{"Middle", "Front", "Back"}));
  EXPECT_EQ(physics.OverlapPoint({0, 0})->gameObject(), mid);
}

TEST_F(PhysicsTest, PointQueryHonoursMasksTriggersAndDisabledColliders) {
  GameObject* a = Box("A", {0, 0}, {2, 2});
  GameObject* b = Box("B", {0, 0}, {2, 2});
  GameObject* c = Box("C", {0, 0}, {2, 2});
  a->SetLayer(3);
  b->SetLayer(kIgnoreRaycastLayer);
  c->GetComponent<BoxCollider2D>()->SetTrigger(true);

  EXPECT_EQ(Names(physics.OverlapPointAll({0, 0})), (Lines{"C", "A"}));  // default mask skips B
  EXPECT_EQ(Names(physics.OverlapPointAll({0, 0}, kAllLayers)), (Lines{"C", "B", "A"}));
  EXPECT_EQ(Names(physics.OverlapPointAll({0, 0}, LayerBit(3))), (Lines{"A"}));
  physics.SetQueriesHitTriggers(false);
  EXPECT_EQ(Names(physics.OverlapPointAll({0, 0})), (Lines{"A"}));
  physics.SetQueriesHitTriggers(true);
  a->GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_EQ(Names(physics.OverlapPointAll({0, 0})), (Lines{"C"}));
  // An object moved by code is found where it now is once a step has run, or at once
  // with automatic syncing.
  c->transform()->SetPosition({10, 0, 0});
  Frames(1);
  EXPECT_EQ(physics.OverlapPoint({0, 0}), nullptr);
  EXPECT_TRUE(c->GetComponent<Collider2D>()->OverlapPoint({10.9f, 0.9f}));
  physics.SetAutoSyncTransforms(true);
  c->transform()->SetPosition({0, 0, 0});
  EXPECT_EQ(physics.OverlapPoint({0, 0})->gameObject(), c);
  EXPECT_EQ(physics.Raycast({0, -5}, {0, 1}).collider->gameObject(), c);
}

class Casts : public PhysicsTest {
 protected:
  void SetUp() override {
    Box("Near", {2, 0}, {1, 1})->SetLayer(1);
    Box("Mid", {4, 0}, {1, 1})->SetLayer(3);
    Box("Far", {6, 0}, {1, 1})->SetLayer(1);
    Box("Above", {4, 3}, {1, 1})->SetLayer(1);
  }
};

TEST_F(Casts, RaysListHitsByDistanceThroughTheMask) {
  struct Case {
    Vec2 origin, direction;
    float distance;
    LayerBits mask;
    Lines expected;
    float firstDistance;
  };
  const Case cases[] = {
      {{0, 0}, {1, 0}, kInfiniteDistance, kAllLayers, {"Near", "Mid", "Far"}, 1.5f},
      {{0, 0}, {2, 0}, kInfiniteDistance, LayerBit(1), {"Near", "Far"}, 1.5f},  // direction need not be unit
      {{0, 0}, {1, 0}, 3.6f, kAllLayers, {"Near", "Mid"}, 1.5f},                // Mid's face at 3.5
      {{0, 0}, {1, 0}, 1.4f, kAllLayers, {}, 0},
      {{8, 0}, {-1, 0}, kInfiniteDistance, LayerBit(3), {"Mid"}, 3.5f},
      {{4, -5}, {0, 1}, kInfiniteDistance, kAllLayers, {"Mid", "Above"}, 4.5f},
      {{2, 0}, {1, 0}, kInfiniteDistance, kAllLayers, {"Near", "Mid", "Far"}, 0},  // starts inside Near
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.expected));
    auto hits = physics.RaycastAll(c.origin, c.direction, c.distance, c.mask);
    EXPECT_EQ(Names(hits), c.expected);
    RaycastHit2D first = physics.Raycast(c.origin, c.direction, c.distance, c.mask);
    EXPECT_EQ(static_cast<bool>(first), !c.expected.empty());
    if (first) {
      EXPECT_NEAR(first.distance, c.firstDistance, 1e-3);
      EXPECT_EQ(first.collider, hits.front().collider);
    }
  }
  // The hit reports where and which way the face looks.
  RaycastHit2D h = physics.Raycast({0, 0}, {1, 0});
  EXPECT_NEAR(h.point.x, 1.5f, 1e-3);
  EXPECT_NEAR(h.normal.x, -1, 1e-4);
  EXPECT_EQ(h.transform()->gameObject()->name(), "Near");
}

TEST_F(Casts, LinecastsStopAtTheirEnd) {
  EXPECT_EQ(Names(physics.LinecastAll({0, 0}, {4, 0})), (Lines{"Near", "Mid"}));
  EXPECT_EQ(Names(physics.LinecastAll({0, 0}, {7, 0}, LayerBit(1))), (Lines{"Near", "Far"}));
  EXPECT_FALSE(physics.Linecast({0, 1}, {8, 1}));  // passes between the rows
  EXPECT_EQ(physics.Linecast({6, 3}, {0, 3}).collider->gameObject()->name(), "Above");
  // A ray that is not a ray is refused, not passed on to the solver.
  EXPECT_TRUE(physics.RaycastAll({0, 0}, {std::nanf(""), 0}).empty());
  // A line of zero length finds what contains its point.
  EXPECT_EQ(Names(physics.LinecastAll({4, 0}, {4, 0})), (Lines{"Mid"}));
}

}  // namespace
}  // namespace tw::testing

// Rigid body settings, transform syncing both ways, and joints.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/physics_test_util.h"
#include "platform/physics/joints2d.h"

namespace tw::testing {
namespace {

TEST_F(PhysicsTest, BodySettingsShapeTheMotion) {
  struct Case {
    const char* name;
    void (*setup)(Rigidbody2D&);
    Vec2 expectedVelocity;  // after one second
  };
  const Case cases[] = {
      {"falls under gravity", [](Rigidbody2D&) {}, {0, -9.81f}},
      {"gravity scale 0", [](Rigidbody2D& b) { b.SetGravityScale(0); }, {0, 0}},
      {"gravity scale 2", [](Rigidbody2D& b) { b.SetGravityScale(2); }, {0, -19.62f}},
      {"frozen in y", [](Rigidbody2D& b) { b.SetConstraints(kFreezePositionY); }, {0, 0}},
      {"impulse, frozen in x", [](Rigidbody2D& b) {
         b.SetGravityScale(0);
         b.SetConstraints(kFreezePositionX);
         b.AddForce({4, 2}, ForceMode2D::Impulse);  // mass 2: 1 m/s up
       }, {0, 1}},
      {"kinematic ignores gravity and forces", [](Rigidbody2D& b) {
         b.SetBodyType(RigidbodyType2D::Kinematic);
         b.AddForce({100, 0});
         b.SetVelocity({1, 0});
       }, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* o = engine.CreateObject(c.name);
    o->AddComponent<CircleCollider2D>();
    auto* body = o->AddComponent<Rigidbody2D>();
    body->SetMass(2);
    c.setup(*body);
    const Vec2 start = o->transform()->position().xy();
    Frames(60);
    EXPECT_NEAR(body->velocity().x, c.expectedVelocity.x, 0.05f);
    EXPECT_NEAR(body->velocity().y, c.expectedVelocity.y, 0.05f);
    const Vec2 moved = o->transform()->position().xy() - start;
    if (body->constraints() & kFreezePositionX) {
      EXPECT_EQ(moved.x, 0);
    }
    if (body->constraints() & kFreezePositionY) {
      EXPECT_EQ(moved.y, 0);
    }
    EXPECT_EQ(o->transform()->position().xy(), body->position());
    engine.Destroy(o);
  }
}

TEST_F(PhysicsTest, MassComesFromShapesOrFromTheSetting) {
  GameObject* o = engine.CreateObject("Box");
  auto* box = o->AddComponent<BoxCollider2D>();
  box->SetSize({2, 3});
  auto* body = o->AddComponent<Rigidbody2D>();
  EXPECT_FLOAT_EQ(body->mass(), 1);  // the setting, by default
  body->SetUseAutoMass(true);
  EXPECT_NEAR(body->mass(), 6, 1e-3);  // density 1 times area
  box->SetDensity(2);
  EXPECT_NEAR(body->mass(), 12, 1e-3);
  body->SetUseAutoMass(false);  // keeps what the shapes gave
  EXPECT_NEAR(body->mass(), 12, 1e-3);
  body->SetMass(0);  // refused
  EXPECT_NEAR(body->mass(), 12, 1e-3);
  // A pinned centre of mass makes a push at the middle turn the body.
  body->SetGravityScale(0);
  body->SetCenterOfMass({0.5f, 0});
  EXPECT_EQ(body->centerOfMass(), (Vec2{0.5f, 0}));
  body->AddForceAtPosition({0, 5}, {0, 0}, ForceMode2D::Impulse);
  EXPECT_LT(body->angularVelocity(), -1);
}

TEST_F(PhysicsTest, TransformsMovedByCodeCarryTheirBodies) {
  GameObject* floor = Box("Floor", {0, 0}, {4, 1});
  GameObject* box = DynamicBox("Box", {0, 5}, {1, 1});
  Frames(10);
  // Teleport the dynamic box and the static floor elsewhere: the box lands on the moved floor.
  floor->transform()->SetPosition({20, 0, 0});
  box->transform()->SetPosition({20, 2, 0});
  box->transform()->SetEulerAngles({0, 0, 0});
  Frames(90);
  EXPECT_NEAR(box->transform()->position().x, 20, 0.01);
  EXPECT_NEAR(box->transform()->position().y, 1, 0.03);

  // A collider added before its body joins the body when it comes: the object falls.
  GameObject* late = Box("Late", {-20, 0}, {1, 1});
  Frames(5);
  EXPECT_EQ(late->transform()->position().y, 0);
  late->AddComponent<Rigidbody2D>();
  Frames(30);
  EXPECT_LT(late->transform()->position().y, -1);
  EXPECT_EQ(late->GetComponent<Collider2D>()->attachedRigidbody(), late->GetComponent<Rigidbody2D>());
}

TEST_F(PhysicsTest, KinematicMovePositionSweepsAndPushes) {
  physics.SetGravity({0, 0});
  GameObject* pusher = Box("Pusher", {0, 0}, {1, 1});
  auto* body = pusher->AddComponent<Rigidbody2D>();
  body->SetBodyType(RigidbodyType2D::Kinematic);
  GameObject* crate = DynamicBox("Crate", {1.5f, 0}, {1, 1});
  for (int i = 1; i <= 30; ++i) {
    body->MovePosition({i * 0.05f, 0});
    Frames(1);
  }
  EXPECT_NEAR(pusher->transform()->position().x, 1.5f, 1e-4);
  EXPECT_EQ(body->velocity(), (Vec2{0, 0}));  // the move leaves no velocity behind
  EXPECT_GT(crate->transform()->position().x, 2.45f);  // pushed ahead, not passed through
}

TEST_F(PhysicsTest, TargetJointFollowsItsTarget) {
  GameObject* pen = engine.CreateObject("Pen");
  pen->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
  pen->AddComponent<Rigidbody2D>();
  auto* joint = pen->AddComponent<TargetJoint2D>();
  EXPECT_EQ(joint->target(), (Vec2{0, 0}));  // starts where the anchor is
  joint->SetFrequency(10);
  for (Vec2 target : {Vec2{3, 2}, Vec2{-1, 4}}) {
    joint->SetTarget(target);
    Frames(90);
    EXPECT_NEAR(pen->transform()->position().x, target.x, 0.05);
    EXPECT_NEAR(pen->transform()->position().y, target.y, 0.05);  // holds it up against gravity
  }
  // Capped force: too weak to hold the body up, it sags.
  joint->SetMaxForce(1);
  Frames(60);
  EXPECT_LT(pen->transform()->position().y, 3);
}

TEST_F(PhysicsTest, HingeAndRopeJointsHoldBodies) {
  // A hinge to the world at (0, 0), the body hanging 2 to the right: it swings but its
  // anchor stays put.
  GameObject* arm = Box("Arm", {2, 0}, {0.5f, 0.5f});
  arm->AddComponent<Rigidbody2D>();
  auto* hinge = arm->AddComponent<HingeJoint2D>();
  hinge->SetAnchor({-2, 0});
  // A rope (maximum distance only) from a second body to the arm: slack lets it fall
  // towards the arm until the rope is taut.
  GameObject* weight = Box("Weight", {2, 1}, {0.5f, 0.5f});
  weight->AddComponent<Rigidbody2D>();
  auto* rope = weight->AddComponent<DistanceJoint2D>();
  rope->SetConnectedBody(arm->GetComponent<Rigidbody2D>());
  rope->SetAutoConfigureDistance(false);
  rope->SetDistance(1.5f);
  rope->SetMaxDistanceOnly(true);
  float lowest = 0;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    lowest = std::min(lowest, arm->transform()->position().y);
    const Vec2 anchor = arm->transform()->TransformPoint({-2, 0, 0}).xy();
    ASSERT_LT(anchor.Length(), 0.05f) << "frame " << i;
    const float d = Vec2::Distance(arm->transform()->position().xy(), weight->transform()->position().xy());
    ASSERT_LT(d, 1.6f) << "frame " << i;  // the solver lets a swinging rope stretch a little
  }
  EXPECT_LT(lowest, -1.5f);  // it swung down
  EXPECT_TRUE(hinge->inWorld());
  // Destroying the connected body breaks the rope for good.
  engine.Destroy(arm);
  Frames(1);
  EXPECT_FALSE(rope->inWorld());
  Frames(30);
  EXPECT_FALSE(rope->inWorld());
}

}  // namespace
}  // namespace tw::testing

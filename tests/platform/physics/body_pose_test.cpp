// A step hands each moved body's pose to its transform only when something uses the
// transform. Whatever code does next must find what it would have found had every pose been
// written at once: each case plays the same scene twice, once reading every transform after
// every frame and once reading nothing, does the same thing to both, and compares.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "support/physics_test_util.h"

namespace tw::testing {
namespace {

// A level root, turned and moved; a box body below it that lands tilted on a slope and
// tumbles; a picture below the box; and a second root to move things to.
struct Scene {
  Engine engine;
  GameObject* level;
  GameObject* rock;
  GameObject* picture;
  GameObject* elsewhere;
  Scene() {
    Physics2D::Of(engine);
    level = engine.CreateObject("Level");
    level->transform()->SetPosition({1, 2, 0});
    level->transform()->SetEulerAngles({0, 0, 10});
    GameObject* slope = engine.CreateObject("Slope", level);
    slope->transform()->SetLocalEulerAngles({0, 0, -25});
    slope->AddComponent<BoxCollider2D>()->SetSize({20, 1});
    rock = engine.CreateObject("Rock", level);
    rock->transform()->SetLocalPosition({0, 3, 0});
    rock->transform()->SetLocalEulerAngles({0, 0, 30});
    rock->AddComponent<BoxCollider2D>()->SetSize({1, 0.6f});
    rock->AddComponent<Rigidbody2D>();
    picture = engine.CreateObject("Picture", rock);
    picture->transform()->SetLocalPosition({0.5f, 0.25f, 0});
    elsewhere = engine.CreateObject("Elsewhere");
    elsewhere->transform()->SetPosition({-4, 1, 0});
    elsewhere->transform()->SetEulerAngles({0, 0, -40});
  }
  void Frames(int n, bool readEveryFrame) {
    for (int i = 0; i < n; ++i) {
      engine.Frame(1.0f / 60);
      if (readEveryFrame)
        for (GameObject* o : {level, rock, picture, elsewhere}) o->transform()->localToWorld();
    }
  }
};

void ExpectSame(const Transform& a, const Transform& b, const char* what) {
  SCOPED_TRACE(what);
  const Vec3 pa = a.localPosition(), pb = b.localPosition();
  EXPECT_NEAR(pa.x, pb.x, 1e-5f);
  EXPECT_NEAR(pa.y, pb.y, 1e-5f);
  EXPECT_NEAR(pa.z, pb.z, 1e-5f);
  const Affine wa = a.localToWorld(), wb = b.localToWorld();
  for (Vec3 axis : {wa.cx - wb.cx, wa.cy - wb.cy, wa.t - wb.t}) EXPECT_LT(axis.Length(), 1e-4f);
}

TEST(BodyPose, WhatCodeDoesAfterUnreadStepsFindsThePoseAsIfWrittenAtOnce) {
  struct Case {
    const char* name;
    std::function<void(Scene&)> act;
  };
  const Case cases[] = {
      {"nothing: the picture below the body is read", [](Scene&) {}},
      {"the level moves and turns", [](Scene& s) {
         s.level->transform()->SetPosition({3, -1, 0});
         s.level->transform()->SetEulerAngles({0, 0, 25});
       }},
      {"the level is scaled", [](Scene& s) { s.level->transform()->SetLocalScale({2, 2, 1}); }},
      {"the rock's own scale changes", [](Scene& s) { s.rock->transform()->SetLocalScale({1.5f, 1.5f, 1}); }},
      {"the rock is put somewhere by code", [](Scene& s) { s.rock->transform()->SetLocalPosition({-1, 4, 0}); }},
      {"the rock goes to another parent, staying put",
       [](Scene& s) { s.rock->transform()->SetParent(s.elsewhere->transform()); }},
      {"the rock goes to another parent with its local values",
       [](Scene& s) { s.rock->transform()->SetParent(s.elsewhere->transform(), false); }},
      {"the level goes below another object, staying put",
       [](Scene& s) { s.level->transform()->SetParent(s.elsewhere->transform()); }},
      {"the rock's body is switched off", [](Scene& s) { s.rock->GetComponent<Rigidbody2D>()->SetEnabled(false); }},
      {"the rock gets a second collider", [](Scene& s) {
         s.rock->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene eager, lazy;
    eager.Frames(40, true);
    lazy.Frames(40, false);
    c.act(eager);
    c.act(lazy);
    for (int frame = 0; frame < 2; ++frame) {
      ExpectSame(*eager.rock->transform(), *lazy.rock->transform(), "rock");
      ExpectSame(*eager.picture->transform(), *lazy.picture->transform(), "picture");
      ExpectSame(*eager.level->transform(), *lazy.level->transform(), "level");
      const Rigidbody2D* eb = eager.rock->GetComponent<Rigidbody2D>();
      const Rigidbody2D* lb = lazy.rock->GetComponent<Rigidbody2D>();
      EXPECT_NEAR((eb->position() - lb->position()).Length(), 0, 1e-4f);
      EXPECT_NEAR(eb->rotation(), lb->rotation(), 1e-3f);
      // Then both go on: the next step starts from what each transform said.
      eager.Frames(10, true);
      lazy.Frames(10, false);
    }
  }
}

TEST(BodyPose, ABodyTumblingUnreadStillTurnsItsTransform) {
  // Rotations reach the transform as one turn from the last written pose, not step by step:
  // the angle must still come out whole, past a full turn and with the transform's turn kept.
  Scene s;
  Rigidbody2D* body = s.rock->GetComponent<Rigidbody2D>();
  body->SetGravityScale(0);
  body->SetAngularVelocity(400);  // degrees per second: past a whole turn in a second
  s.Frames(75, false);
  const float expected = body->rotation();  // the body's angle is its world angle
  const Vec3 right = s.rock->transform()->right();
  const float got = std::atan2(right.y, right.x) * kRad2Deg;
  EXPECT_NEAR(std::remainder(got - expected, 360.0f), 0, 1e-2f);
  EXPECT_NEAR(s.rock->transform()->position().x, body->position().x, 1e-5f);
}

}  // namespace
}  // namespace tw::testing

// Food and springs in a survival scene: where food comes to rest, and what a spring does with
// the rocks, the line and whatever else the level set moving. The spring is the shipped part,
// skeleton and all.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "levels/level_registry.h"
#include "levels/save/food.h"
#include "levels/save/hazards.h"
#include "levels/save/line_physic.h"
#include "levels/save/sg_girl.h"
#include "levels/save/spring.h"
#include "platform/content/component_registry.h"
#include "platform/content/content_path.h"
#include "platform/content/template_library.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/primitive_colliders2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/platform_setup.h"

namespace tw {
namespace {

// Builds small worlds in code, steps them one frame at a time and reads how food, rocks, bombs and
// the drawn line end up. The fixture's helpers place props on static bodies, so nothing falls
// until a test calls Active() and then runs frames. The spring tests follow a ride through two
// fields: isSpringEnd goes false at the catch and true at the launch, and collisionObj holds the
// load. Tests with a table of cases replace the engine for each case, while the registry and the
// template library serve the whole test.
constexpr float kFrame = 1.0f / 60;

class FoodSpringTest : public ::testing::Test {
 protected:
  // The library is given the registry, and the component types are registered in the body, before
  // the first Load needs them to read a template.
  FoodSpringTest() : library(ContentRoot(), registry) {
    RegisterPlatformComponents(registry);
    RegisterLevelFamilies(registry);
  }
  // Goes through the engine pointer on each call, so it steps the current world even after a test
  // has replaced the engine.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(kFrame);
  }
  // `at` is the centre of the box, so a floor at y -0.5 with height 1 has its top at y 0. A null
  // tag leaves the object's tag as created. There is no rigid body, so the block stays where it is
  // put.
  GameObject* Block(const char* name, const char* tag, Vec2 at, Vec2 size, float degrees = 0) {
    GameObject* o = engine->CreateObject(name);
    if (tag) o->SetTag(tag);
    o->transform()->SetPosition({at, 0});
    o->transform()->SetEulerAngles({0, 0, degrees});
    o->AddComponent<BoxCollider2D>()->SetSize(size);
    return o;
  }
  /// A round prop waiting on a static body, as level templates place them.
  template <class T>
  T* Prop(const char* name, Vec2 at, float radius = 0.3f) {
    GameObject* o = engine->CreateObject(name);
    o->transform()->SetPosition({at, 0});
    o->AddComponent<CircleCollider2D>()->SetRadius(radius);
    o->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    return o->AddComponent<T>();
  }
  static Rigidbody2D* BodyOf(const Component* c) { return c->gameObject()->GetComponent<Rigidbody2D>(); }
  // `at` is her middle: with a box 1.7 high she stands on a floor at y 0 when placed at y 0.85.
  // She does not come from a template, so her visual is linked by hand.
  Sg_girl* Girl(Vec2 at) {
    GameObject* g = engine->CreateObject("Girl");
    g->transform()->SetPosition({at, 0});
    g->AddComponent<BoxCollider2D>()->SetSize({0.8f, 1.7f});
    auto* girl = g->AddComponent<Sg_girl>();
    girl->visual = Ref<Sg_Girl_Visual>(g->AddComponent<Sg_Girl_Visual>());
    return girl;
  }
  // Overrides the template's direction and stiffness before the spring has seen a frame. The
  // direction is passed on unnormalized, because its length counts in the launch speed.
  Spring* SpringAt(Vec2 at, Vec3 direction, float stiffness = 1) {
    GameObject* o = library.Load("templates/parts/spring.json").Instantiate(*engine);
    o->transform()->SetPosition({at, 0});
    auto* s = o->GetComponent<Spring>();
    s->springDirection = direction;
    s->stiffness = stiffness;
    return s;
  }
  // Takes a line through the steps of a finished stroke: init, points in order, release. The
  // caller gets it already let go, so it moves from the next frame on.
  LinePhysic* Line(std::initializer_list<Vec2> points) {
    auto* l = library.Load("templates/parts/line_physic.json").Instantiate(*engine)->GetComponent<LinePhysic>();
    l->OnInit();
    for (Vec2 p : points) l->AddPoint(p);
    l->OnRelease();
    return l;
  }

  // Declaration order matters: the registry must exist before the library that is built with it,
  // and the engine, declared last, is destroyed first.
  ComponentRegistry registry;
  TemplateLibrary library;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

TEST_F(FoodSpringTest, FoodStopsDeadOnTheGroundAndNowhereElse) {
  struct Case {
    const char* name;
    const char* tag;  // of what it lands on
    float slope;      // degrees
    bool onGirl;
    bool stops;
  };
  const Case cases[] = {
      {"flat ground", "Ground", 0, false, true},
      {"a steep slope of ground", "Ground", 35, false, true},
      {"a slope that is not ground slides it off", nullptr, 35, false, false},
      {"the girl's head", nullptr, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Destroys the previous case's world, so pointers into it are dead from here and each case
    // makes its own objects.
    engine = std::make_unique<Engine>();
    Block("Floor", nullptr, {0, -4}, {20, 1});
    Sg_girl* girl = c.onGirl ? Girl({0, 0}) : nullptr;
    if (!c.onGirl) Block("Under", c.tag, {0, 0}, {3, 0.4f}, c.slope);
    Food* food = Prop<Food>("Cake", {0.2f, 2.5f});
    Frames(1);
    Rigidbody2D* body = BodyOf(food);
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Static) << "still until the level starts";
    food->Active();
    // From y 2.5 to rest on the flat block at y 0.5 is a 2 unit fall, about 0.64 s or 38 frames at
    // 9.81, so 45 frames cover the landing.
    Frames(45);
    const Vec2 landed = body->position();
    Frames(60);
    // Compares both ways: food on ground must have turned static, and food on anything else must
    // not have.
    EXPECT_EQ(body->bodyType() == RigidbodyType2D::Static, c.stops);
    if (c.stops) {
      EXPECT_EQ(body->position(), landed) << "not a hair's slide after landing";
    } else if (c.slope > 0) {
      EXPECT_GT(Vec2::Distance(body->position(), landed), 0.2f);
    }
    EXPECT_EQ(body->rotation(), 0.f) << "food falls upright and never rolls";
    if (girl) {
      EXPECT_FALSE(girl->isDead) << "food is harmless";
      // Her box is centred on y 0, so its top is at 0.85, and food of radius 0.3 resting there has
      // its centre near 1.15.
      EXPECT_GT(body->position().y, 0.85f) << "it sits on her head";
    }
  }
}

TEST_F(FoodSpringTest, FoodOnTheDrawnLineRidesItAndFreezesWithTheLevel) {
  Block("Floor", "Ground", {0, -2}, {20, 1});
  LinePhysic* line = Line({{-1.5f, -1.2f}, {1.5f, -1.2f}});
  Food* food = Prop<Food>("Melon", {0, 1});
  food->Active();
  Frames(120);
  Rigidbody2D* body = BodyOf(food);
  EXPECT_EQ(body->bodyType(), RigidbodyType2D::Dynamic) << "the line is not ground";
  // The line falls too, so the expected height follows its transform: the points lie 1.2 below it,
  // and the food's centre is its radius of 0.3 higher, plus 0.06.
  EXPECT_NEAR(body->position().y, line->transform()->position().y - 1.2f + 0.06f + 0.3f, 0.05f) << "it rests on the line";
  food->DeActive();
  // Resting food would hold its place anyway; the hard push shows that DeActive() really froze it.
  body->AddForce({500, 0}, ForceMode2D::Impulse);
  const Vec2 frozen = body->position();
  Frames(30);
  EXPECT_EQ(body->position(), frozen);
}

TEST_F(FoodSpringTest, ASpringLaunchesAtTheIncomingSpeedAlongItsDirection) {
  struct Case {
    Vec3 direction;
    float stiffness;
    Vec2 out;
  };
  const Case cases[] = {
      {{0, 1, 0}, 1, {0, 4}},
      {{1, 0, 0}, 2, {8, 0}},
      {{0, 2, 0}, 1, {0, 8}},  // a longer direction is a stronger spring
      {{-0.6f, 0.8f, 0}, 1.5f, {-3.6f, 4.8f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stiffness);
    engine = std::make_unique<Engine>();
    Spring* spring = SpringAt({0, 0}, c.direction, c.stiffness);
    Rock* rock = Prop<Rock>("Rock", {0, 2});
    Rigidbody2D* body = BodyOf(rock);
    // A real parent, so that the check after the launch can tell a restored parent from one merely
    // cleared.
    Transform* home = engine->CreateObject("Rocks")->transform();
    rock->transform()->SetParent(home);
    // Without gravity the rock still moves at exactly 4 when it meets the pad. Its velocity is set
    // after Active(), since until then the body is static.
    body->SetGravityScale(0);
    rock->Active();
    body->SetVelocity({0, -4});
    int caughtAt = -1, launchedAt = -1;
    for (int f = 0; f < 120 && launchedAt < 0; ++f) {
      Frames(1);
      // Runs once, on the frame of the catch. The body is static during the ride, so the incoming
      // speed has to be kept in velocityCache.
      if (caughtAt < 0 && !spring->isSpringEnd) {
        caughtAt = f;
        EXPECT_EQ(spring->collisionObj.get(), rock->gameObject());
        EXPECT_EQ(rock->transform()->parent(), spring->tfParent.get()) << "it rides the pad";
        EXPECT_EQ(body->bodyType(), RigidbodyType2D::Static);
        EXPECT_FLOAT_EQ(spring->velocityCache.y, -4);
      }
      if (caughtAt >= 0 && spring->isSpringEnd) launchedAt = f;
    }
    ASSERT_GE(caughtAt, 0);
    ASSERT_GE(launchedAt, 0);
    EXPECT_NEAR(launchedAt - caughtAt, 24, 2) << "the ride lasts the spring's animation";
    EXPECT_EQ(rock->transform()->parent(), home);
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_NEAR(body->velocity().x, c.out.x, 1e-4);
    EXPECT_NEAR(body->velocity().y, c.out.y, 1e-4);
    // With gravity off, even the slowest launch, 4 units a second, carries the rock about 4 units
    // away in these 60 frames.
    Frames(60);
    EXPECT_FALSE(spring->collisionObj) << "ready again once the rock has left";
  }
}

TEST_F(FoodSpringTest, ASpringDecidesWhereADroppedRockGoes) {
  struct Case {
    const char* name;
    Vec3 direction;
    bool girlDies;
  };
  const Case cases[] = {
      {"thrown sideways into the girl", {1, 0.35f, 0}, true},
      {"thrown the other way", {-1, 0.35f, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine = std::make_unique<Engine>();
    Block("Floor", "Ground", {0, -0.5f}, {30, 1});
    SpringAt({0, 0}, c.direction);
    Sg_girl* girl = Girl({3, 0.85f});
    Rock* rock = Prop<Rock>("Rock", {0, 3.5f}, 0.35f);
    rock->Active();
    Frames(240);
    EXPECT_EQ(girl->isDead, c.girlDies);
    if (!c.girlDies) {
      // Shows that the rock really was thrown left, so she did not survive just because the spring
      // did nothing.
      EXPECT_LT(rock->transform()->position().x, -1.5f);
    }
  }
}

TEST_F(FoodSpringTest, ARockCaughtTwiceAndANewcomerIgnoredWhileBusy) {
  Spring* spring = SpringAt({0, 0}, {0, 1, 0});
  Rock* bouncer = Prop<Rock>("Bouncer", {0, 2.5f});
  bouncer->Active();
  Rock* late = nullptr;
  int catches = 0, lateCaught = 0;
  bool wasBusy = false;
  for (int f = 0; f < 360; ++f) {
    Frames(1);
    const bool busy = !spring->isSpringEnd;
    // Counts only the change from idle to busy, so a ride of many frames is one catch. As the late
    // rock must never be the load, the second catch has to be the bouncer's.
    if (busy && !wasBusy) {
      ++catches;
      if (!late) {  // a second rock drops onto the pad while the first rides it
        late = Prop<Rock>("Late", {0.1f, 1.2f});
        late->Active();
      }
    }
    if (late && spring->collisionObj.get() == late->gameObject()) ++lateCaught;
    wasBusy = busy;
  }
  EXPECT_GE(catches, 2) << "launched straight up, it falls back and is caught again";
  EXPECT_EQ(lateCaught, 0) << "one object at a time";
}

// A bomb goes off on whatever it hits, but not on a spring: it rides the pad and flies on, and
// only the floor it then lands on sets it off.
TEST_F(FoodSpringTest, ABombRidesASpringWithoutGoingOff) {
  Block("Floor", "Ground", {0, -0.5f}, {30, 1});
  Spring* spring = SpringAt({0, 0}, {1, 1, 0});
  Boom* bomb = Prop<Boom>("Bomb", {0, 2});
  bomb->Active();
  bool rode = false;
  // isSpringEnd is also true before the catch, so the loop waits for it only once the bomb has
  // been seen as the load.
  for (int f = 0; f < 60 && !(rode && spring->isSpringEnd); ++f) {
    Frames(1);
    rode = rode || spring->collisionObj.get() == bomb->gameObject();
  }
  ASSERT_TRUE(rode);
  EXPECT_TRUE(bomb->isActive);
  EXPECT_TRUE(bomb->gameObject()->activeSelf()) << "still whole after the spring";
  for (int f = 0; f < 180 && bomb->gameObject()->activeSelf(); ++f) Frames(1);
  EXPECT_FALSE(bomb->gameObject()->activeSelf()) << "the floor sets it off";
  EXPECT_GT(bomb->transform()->position().x, 1.f) << "thrown along the spring first";
}

TEST_F(FoodSpringTest, TheDrawnLineIsCaughtAndLaunchedLikeAnyMovingThing) {
  Spring* spring = SpringAt({0, 0}, {0.5f, 1, 0});
  LinePhysic* line = Line({{-0.6f, 1.6f}, {0.6f, 1.6f}});
  bool caught = false, launched = false;
  for (int f = 0; f < 120 && !launched; ++f) {
    Frames(1);
    caught = caught || spring->collisionObj.get() == line->gameObject();
    launched = caught && spring->isSpringEnd;
  }
  ASSERT_TRUE(launched);
  // Read on the launch frame itself: one more frame of gravity would change v.y by about 0.16 and
  // spoil the exact half ratio checked below.
  const Vec2 v = line->rigidbody->velocity();
  EXPECT_GT(v.y, 2.f);
  EXPECT_NEAR(v.x, v.y / 2, 1e-4) << "off it goes, along the spring";
  const float before = line->transform()->position().y;
  Frames(10);
  EXPECT_GT(line->transform()->position().y, before);
}

TEST_F(FoodSpringTest, ASpringLeavesStillThingsAloneAndRecoversWhenItsLoadIsGone) {
  Spring* spring = SpringAt({0, 0}, {0, 1, 0});
  Rock* waiting = Prop<Rock>("Waiting", {0, 0.9f});
  Frames(10);
  EXPECT_FALSE(spring->collisionObj) << "a rock the level has not started sits on the pad untouched";
  // Clears the pad, so the food dropped next lands on the spring and not on the waiting rock.
  engine->Destroy(waiting->gameObject());
  Food* food = Prop<Food>("Pie", {0, 2});
  food->Active();
  for (int f = 0; f < 60 && spring->isSpringEnd; ++f) Frames(1);
  ASSERT_EQ(spring->collisionObj.get(), food->gameObject()) << "food is a moving thing too";
  engine->Destroy(food->gameObject());
  // Two frames are far fewer than the ride's 24 or so, so the spring must end because its load is
  // gone, not because its animation ran out.
  Frames(2);
  EXPECT_TRUE(spring->isSpringEnd);
  Rock* next = Prop<Rock>("Next", {0, 2});
  next->Active();
  for (int f = 0; f < 60 && spring->isSpringEnd; ++f) Frames(1);
  EXPECT_EQ(spring->collisionObj.get(), next->gameObject()) << "a load destroyed mid-ride does not jam the spring";
}

}  // namespace
}  // namespace tw

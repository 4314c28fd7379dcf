// Trigger and collision callbacks: who receives them, when, and what happens when the
// objects involved go away in the middle.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/content/component_registry.h"
#include "platform/content/component_type.h"
#include "support/physics_test_util.h"

namespace tw::testing {
namespace {

using Lines = std::vector<std::string>;

// A drag-and-drop layout: a canvas scaled into world space, an item with a kinematic body
// and a trigger, and a static trigger target without a body.
struct DragScene {
  DragScene(Engine& e, std::vector<std::string>* log) : engine(e) {
    canvas = engine.CreateObject("Canvas", nullptr, true);
    canvas->transform()->SetLocalScale({10.0f / 1920, 10.0f / 1920, 1});
    canvas->rectTransform()->SetSizeDelta({1080, 1920});
    item = UiBox("Item", {-400, 0}, {100, 100});
    item->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    target = UiBox("Target", {0, 0}, {150, 150});
    item->AddComponent<ContactProbe>(log);
    target->AddComponent<ContactProbe>(log);
  }
  GameObject* UiBox(const char* name, Vec2 at, Vec2 size) {
    GameObject* o = engine.CreateObject(name, canvas, true);
    o->rectTransform()->SetSizeDelta(size);
    o->rectTransform()->SetAnchoredPosition(at);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetTrigger(true);
    return o;
  }
  void MoveItem(Vec2 at) { item->rectTransform()->SetAnchoredPosition(at); }

  Engine& engine;
  GameObject* canvas = nullptr;
  GameObject* item = nullptr;
  GameObject* target = nullptr;
};

class DragOverTarget : public PhysicsTest {
 protected:
  DragScene scene{engine, &log};
  void MoveItem(Vec2 at) { scene.MoveItem(at); }
};

TEST_F(DragOverTarget, EnterStayExitFrameByFrameOnBothObjects) {
  Frames(2);
  EXPECT_EQ(Take(), Lines{});
  MoveItem({-50, 0});  // overlaps the target's left part
  Frames(1);
  EXPECT_EQ(Take(), (Lines{"Item:TriggerEnter:Target", "Target:TriggerEnter:Item"}));
  Frames(1);
  EXPECT_EQ(Take(), (Lines{"Item:TriggerStay:Target", "Target:TriggerStay:Item"}));
  MoveItem({40, 10});  // still over it, moved by the drag
  Frames(1);
  EXPECT_EQ(Take(), (Lines{"Item:TriggerStay:Target", "Target:TriggerStay:Item"}));
  MoveItem({-130, 0});  // 5 canvas units clear of the target's edge
  Frames(1);
  EXPECT_EQ(Take(), (Lines{"Item:TriggerExit:Target", "Target:TriggerExit:Item"}));
  Frames(2);
  EXPECT_EQ(Take(), Lines{});
}

TEST(DragOverTargetEnds, EveryWayAnOverlapEndsSendsOneExitToTheSideStillThere) {
  struct Case {
    const char* name;
    void (*end)(Engine&, GameObject* item, GameObject* target);
    Lines expected;
  };
  const Case cases[] = {
      {"collider disabled",
       [](Engine&, GameObject*, GameObject* t) { t->GetComponent<BoxCollider2D>()->SetEnabled(false); },
       {"Item:TriggerExit:Target", "Target:TriggerExit:Item"}},
      {"target deactivated", [](Engine&, GameObject*, GameObject* t) { t->SetActive(false); },
       {"Item:TriggerExit:Target"}},
      {"target destroyed", [](Engine& e, GameObject*, GameObject* t) { e.Destroy(t); }, {"Item:TriggerExit:Target"}},
      {"item destroyed", [](Engine& e, GameObject* i, GameObject*) { e.Destroy(i); }, {"Target:TriggerExit:Item"}},
      {"item body off",
       [](Engine&, GameObject* i, GameObject*) { i->GetComponent<Rigidbody2D>()->SetSimulated(false); },
       {"Item:TriggerExit:Target", "Target:TriggerExit:Item"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    Lines got;
    DragScene s(e, &got);
    s.MoveItem({0, 0});
    for (int i = 0; i < 2; ++i) e.Frame(1.0f / 60);
    got.clear();
    c.end(e, s.item, s.target);
    for (int i = 0; i < 2; ++i) e.Frame(1.0f / 60);
    EXPECT_EQ(got, c.expected);
  }
}

TEST_F(DragOverTarget, TwoCollidersWithoutAnyBodyReportNothing) {
  GameObject* item = scene.item;
  item->GetComponent<Rigidbody2D>()->SetEnabled(false);  // the item is now a static trigger too
  MoveItem({0, 0});
  Frames(3);
  EXPECT_EQ(Take(), Lines{});
  item->GetComponent<Rigidbody2D>()->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Take(), (Lines{"Item:TriggerEnter:Target", "Target:TriggerEnter:Item"}));
}

TEST_F(PhysicsTest, FallingBoxCollidesWithStaticFloorAndBothHearIt) {
  GameObject* floor = Box("Floor", {0, 0}, {10, 1});
  GameObject* box = DynamicBox("Box", {0, 2}, {1, 1});
  auto* boxProbe = box->AddComponent<ContactProbe>(&log);
  auto* floorProbe = floor->AddComponent<ContactProbe>(&log);

  int frames = 0;
  while (log.empty() && frames < 120) Frames(1), ++frames;
  EXPECT_GT(frames, 20);  // it had to fall half a unit first
  // Both sides, the older collider's first.
  EXPECT_EQ(Take(), (Lines{"Floor:CollisionEnter:Box", "Box:CollisionEnter:Floor"}));
  ASSERT_FALSE(boxProbe->last.contacts.empty());
  EXPECT_NEAR(boxProbe->last.contacts[0].normal.y, 1, 1e-4);  // from the floor up to the box
  EXPECT_NEAR(floorProbe->last.contacts[0].normal.y, -1, 1e-4);
  EXPECT_NEAR(boxProbe->last.contacts[0].point.y, 0.5, 0.05);
  EXPECT_LT(boxProbe->last.relativeVelocity.y, -3);  // it came down at about 3 m/s or more
  EXPECT_EQ(boxProbe->last.otherCollider.get(), box->GetComponent<Collider2D>());
  EXPECT_EQ(boxProbe->last.gameObject(), floor);
  EXPECT_EQ(boxProbe->last.rigidbody.get(), nullptr);

  Frames(60);
  const Lines rest = Take();
  ASSERT_EQ(rest.size(), 120u);
  EXPECT_EQ(rest.back(), "Box:CollisionStay:Floor");
  EXPECT_NEAR(box->transform()->position().y, 1.0, 0.03);  // resting on the floor

  floor->GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_EQ(Take(), (Lines{"Floor:CollisionExit:Box", "Box:CollisionExit:Floor"}));
  Frames(30);
  EXPECT_EQ(Take(), Lines{});
  EXPECT_LT(box->transform()->position().y, 0.5);  // nothing holds it up any more
}

TEST_F(PhysicsTest, ReshapingATouchingColliderIsNotAnExitAndEnter) {
  GameObject* floor = Box("Floor", {0, 0}, {10, 1});
  GameObject* box = DynamicBox("Box", {0, 1.02f}, {1, 1});
  box->AddComponent<ContactProbe>(&log);
  Frames(30);
  Take();
  floor->GetComponent<BoxCollider2D>()->SetSize({12, 1});
  box->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
  box->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
  Frames(2);
  EXPECT_EQ(Take(), (Lines{"Box:CollisionStay:Floor", "Box:CollisionStay:Floor"}));
}

TEST_F(PhysicsTest, LayerMatrixDecidesWhetherBodiesMeet) {
  LayerMask::SetLayerName(8, "Ghost");
  LayerMask::SetLayerName(9, "Wall");
  for (bool ignore : {false, true}) {
    SCOPED_TRACE(ignore ? "ignored pair" : "colliding pair");
    physics.IgnoreLayerCollision(8, 9, ignore);
    EXPECT_EQ(physics.GetIgnoreLayerCollision(9, 8), ignore);
    GameObject* wall = Box("Wall", {0, 0}, {10, 1});
    wall->SetLayer(LayerMask::NameToLayer("Wall"));
    GameObject* ghost = DynamicBox("Ghost", {0, 2}, {1, 1});
    ghost->SetLayer(LayerMask::NameToLayer("Ghost"));
    ghost->AddComponent<ContactProbe>(&log);
    Frames(90);
    if (ignore) {
      EXPECT_LT(ghost->transform()->position().y, -1);
      EXPECT_EQ(Take(), Lines{});
    } else {
      EXPECT_NEAR(ghost->transform()->position().y, 1, 0.03);
      EXPECT_EQ(Take().front(), "Ghost:CollisionEnter:Wall");
    }
    engine.Destroy(wall);
    engine.Destroy(ghost);
    Take();
  }
  EXPECT_EQ(LayerMask::GetMask("Ghost", "Wall"), (1u << 8) | (1u << 9));
  EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
}

// Destroys the other object from inside a callback; the rest of the step must cope.
struct Destroyer : Component {
  bool onTrigger = true;
  int calls = 0;
  void Hit(GameObject* other) {
    ++calls;
    engine().Destroy(other);
  }
  void OnTriggerEnter2D(Collider2D& o) override {
    if (onTrigger) Hit(o.gameObject());
  }
  void OnCollisionEnter2D(const Collision2D& c) override {
    if (!onTrigger) Hit(c.gameObject());
  }
};

TEST_F(PhysicsTest, CallbackDestroyingTheOtherObjectIsSafe) {
  for (bool trigger : {true, false}) {
    SCOPED_TRACE(trigger ? "trigger" : "collision");
    GameObject* floor = Box("Floor", {0, 0}, {10, 1});
    floor->GetComponent<BoxCollider2D>()->SetTrigger(trigger);
    Ref<Destroyer> floorDestroyer = floor->AddComponent<Destroyer>();
    floorDestroyer->onTrigger = trigger;
    floor->AddComponent<ContactProbe>(&log);
    // Several bodies arrive in the same step; each is destroyed by the floor's callback
    // while the others' callbacks are still queued.
    std::vector<Ref<GameObject>> bodies;
    for (int i = 0; i < 4; ++i) {
      GameObject* b = DynamicBox("Body", {-3.0f + 2 * i, 0.9f}, {1, 1});
      b->AddComponent<ContactProbe>(&log);
      b->AddComponent<Destroyer>()->onTrigger = trigger;  // and they destroy the floor
      bodies.emplace_back(b);
    }
    Frames(5);
    // The older floor hears each contact first and its destroy wins: a body marked for
    // destruction hears nothing more, so the floor survives.
    for (auto& b : bodies) EXPECT_FALSE(b);
    ASSERT_TRUE(floorDestroyer);
    EXPECT_EQ(floorDestroyer->calls, 4);
    engine.Destroy(floor);
    Take();
    Frames(2);
  }
}

TEST_F(PhysicsTest, CallbackDestroyingItselfAndTheOtherWithImmediateDestroys) {
  // Outside a frame a destroy happens at once: the callbacks then see objects vanish
  // in the middle of the step's dispatch.
  GameObject* floor = Box("Floor", {0, 0}, {10, 1});
  floor->AddComponent<Destroyer>()->onTrigger = false;
  GameObject* box = DynamicBox("Box", {0, 0.9f}, {1, 1});
  box->AddComponent<Destroyer>()->onTrigger = false;
  box->AddComponent<ContactProbe>(&log);
  Ref<GameObject> a = floor, b = box;
  physics.Simulate(1.0f / 60);
  physics.Simulate(1.0f / 60);
  EXPECT_FALSE(a && b);
}

}  // namespace
}  // namespace tw::testing

namespace tw::testing {
namespace {

// Stays are built only for objects with a component that overrides the callback; these check
// that every way of making or declaring such a component is still heard.
std::vector<std::string>* heardLog = nullptr;

struct StayCounter : Component {
  void OnCollisionStay2D(const Collision2D&) override { heardLog->push_back(gameObject()->name()); }
};
struct InheritedStay : StayCounter {};
class PrivateStay : public Component {
  void OnCollisionStay2D(const Collision2D&) override { heardLog->push_back(gameObject()->name()); }
};
struct EnterOnly : Component {
  void OnCollisionEnter2D(const Collision2D&) override { heardLog->push_back(gameObject()->name() + ":enter"); }
};
struct ExitOnly : Component {
  void OnCollisionExit2D(const Collision2D&) override { heardLog->push_back(gameObject()->name() + ":exit"); }
};
// Switches another object's counter on from inside a callback of the same step.
struct EnablesOnEnter : Component {
  Component* target = nullptr;
  void OnCollisionEnter2D(const Collision2D&) override {
    heardLog->push_back(gameObject()->name() + ":enter");
    target->SetEnabled(true);
  }
};

class StayListeners : public PhysicsTest {
 protected:
  StayListeners() { heardLog = &log; }
  ~StayListeners() override { heardLog = nullptr; }
  int Count(const Lines& lines, const std::string& what) { return static_cast<int>(std::count(lines.begin(), lines.end(), what)); }
};

TEST_F(StayListeners, EveryStayReachesAComponentThatOverridesItHoweverItWasMade) {
  ComponentRegistry registry;
  ComponentType<StayCounter>(registry, "StayCounter");
  struct Case {
    const char* name;
    std::function<void(GameObject&)> add;
    int stays;  // in 30 steps of resting on the floor
  };
  const Case cases[] = {
      {"Own", [](GameObject& o) { o.AddComponent<StayCounter>(); }, 30},
      {"Inherited", [](GameObject& o) { o.AddComponent<InheritedStay>(); }, 30},
      {"Private", [](GameObject& o) { o.AddComponent<PrivateStay>(); }, 30},
      {"Content", [&](GameObject& o) { o.AddComponent(registry.Find("StayCounter")->Create()); }, 30},
      {"HandedOver", [](GameObject& o) { o.AddComponent(std::unique_ptr<Component>(std::make_unique<PrivateStay>())); }, 30},
      {"OnTheBodyAbove", [](GameObject& o) { o.parent()->AddComponent<StayCounter>(); }, 0},  // counted on its parent
      {"EnterOnly", [](GameObject& o) { o.AddComponent<EnterOnly>(); }, 0},
      {"ExitOnly", [](GameObject& o) { o.AddComponent<ExitOnly>(); }, 0},
  };
  GameObject* floor = Box("Floor", {0, 0}, {60, 1});
  float x = -25;
  for (const Case& c : cases) {
    GameObject* o;
    if (std::string(c.name) == "OnTheBodyAbove") {
      // The collider on a child, the body and the listener on the object above it.
      GameObject* body = engine.CreateObject("Body");
      body->transform()->SetPosition({x, 1.5f, 0});
      body->AddComponent<Rigidbody2D>();
      o = Box(c.name, {x, 1.5f}, {1, 1}, body);
    } else {
      o = DynamicBox(c.name, {x, 1.5f}, {1, 1});
    }
    c.add(*o);
    x += 6;
  }
  Frames(60);  // they land and settle
  const Lines landed = Take();
  EXPECT_EQ(Count(landed, "EnterOnly:enter"), 1);
  Frames(30);
  const Lines rest = Take();
  for (const Case& c : cases) EXPECT_EQ(Count(rest, c.name), c.stays) << c.name;
  EXPECT_EQ(Count(rest, "Body"), 30) << "the listener above the collider";
  EXPECT_EQ(Count(rest, "EnterOnly:enter"), 0);
  floor->GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_EQ(Take(), Lines{"ExitOnly:exit"});
}

TEST_F(StayListeners, AListenerAddedBetweenStepsHearsAnExitMadeByCode) {
  GameObject* floor = Box("Floor", {0, 0}, {20, 1});
  GameObject* box = DynamicBox("Box", {0, 1.5f}, {1, 1});
  Frames(60);  // resting, and nobody listening
  box->AddComponent<ExitOnly>();
  floor->GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_EQ(Take(), Lines{"Box:exit"});
}

TEST_F(StayListeners, ATouchThatBeganUnheardIsHeardOnceSomebodyListens) {
  // Both ways a resting touch gains a listener: a component added to one side, and a collider
  // handed to a nearer body (switched on above it) whose object listens.
  Box("Floor", {0, 0}, {20, 1});
  GameObject* box = DynamicBox("Box", {-3, 1.5f}, {1, 1});
  GameObject* carrier = engine.CreateObject("Carrier");
  carrier->transform()->SetPosition({3, 1.5f, 0});
  carrier->AddComponent<Rigidbody2D>();
  GameObject* holder = engine.CreateObject("Holder", carrier);
  auto* holderBody = holder->AddComponent<Rigidbody2D>();
  holderBody->SetGravityScale(0);
  holderBody->SetEnabled(false);
  holder->AddComponent<StayCounter>();
  Box("Piece", {3, 1.5f}, {1, 1}, holder);
  Frames(60);
  EXPECT_EQ(Take(), Lines{});
  box->AddComponent<StayCounter>();
  Frames(3);
  EXPECT_EQ(Take(), (Lines{"Box", "Box", "Box"}));
  box->GetComponent<StayCounter>()->SetEnabled(false);
  holderBody->SetEnabled(true);
  Frames(3);
  EXPECT_EQ(Count(Take(), "Holder"), 3);
}

TEST_F(StayListeners, AComponentSwitchedOnByAnEarlierCallbackHearsTheSameStep) {
  Box("Floor", {0, 0}, {20, 1});
  GameObject* resting = DynamicBox("Resting", {-3, 1.5f}, {1, 1});
  auto* counter = resting->AddComponent<StayCounter>();
  counter->SetEnabled(false);
  Frames(60);
  EXPECT_EQ(Take(), Lines{});
  GameObject* falling = DynamicBox("Falling", {3, 1.6f}, {1, 1});
  falling->AddComponent<EnablesOnEnter>()->target = counter;
  for (int i = 0; i < 60 && counter->enabled() == false; ++i) {
    Frames(1);
    log.push_back("--");
  }
  // The enter and the resting box's stay come out of the same step, in that order.
  const Lines lines = Take();
  const auto enter = std::find(lines.begin(), lines.end(), "Falling:enter");
  ASSERT_NE(enter, lines.end());
  ASSERT_NE(enter + 1, lines.end());
  EXPECT_EQ(*(enter + 1), "Resting");
}

}  // namespace
}  // namespace tw::testing

// The order of component hooks across creation, activation, frames and destruction.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/transform.h"

namespace tw {
namespace {

// Drives a real Engine and checks in which order it calls component hooks. Each Probe hook appends
// "name.Hook" to the vector gLog points at, which the Lifecycle fixture sets to its own log for
// the length of a test. Take hands over the lines gathered so far, so an expectation covers just
// what happened since the previous Take. The parameterised Activation cases run one action on a
// settled parent and child; the later tests look at refs, poses and systems added during a frame
// instead of the log.
std::vector<std::string>* gLog = nullptr;

struct Probe : Component {
  explicit Probe(std::string n) : name(std::move(n)) {}
  std::string name;
  void Note(const char* hook) {
    // Without a log the hook goes unrecorded, which lets a Probe outlive the test body.
    if (gLog) gLog->push_back(name + "." + hook);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { gLog = &log; }
  // Members are destroyed in reverse order, so log goes before engine. Clearing gLog here keeps a
  // hook that fires while the engine is torn down from writing to a dead vector.
  void TearDown() override { gLog = nullptr; }
  // The exchange leaves an empty vector behind, so a Take whose result is ignored serves to
  // discard the lines of the setup.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
  Engine engine;
  std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

TEST_F(Lifecycle, CreationRunsAwakeAndEnableAtOnceAndStartBeforeTheFirstUpdate) {
  GameObject* a = engine.CreateObject("a");
  a->AddComponent<Probe>("a");
  EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));
  // One frame of 1/60 s holds exactly one fixed step, and Start comes ahead of even that
  // FixedUpdate.
  engine.Frame(1.0f / 60);
  EXPECT_EQ(Take(), (Lines{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  engine.Frame(1.0f / 120);  // half a fixed step: no FixedUpdate this frame
  EXPECT_EQ(Take(), (Lines{"a.Update", "a.LateUpdate"}));
}

// The engine skips per-frame hooks a component's type does not override; one overridden in a
// base, privately, or reached through the content registry must still run.
struct Inherits : Probe {
  using Probe::Probe;
};
struct OnlyLate : Component {
 private:
  // A private override is still called through Component's virtual. It is private so that a check
  // for overrides that needs access to the member would miss it.
  void LateUpdate() override {
    if (gLog) gLog->push_back("late.LateUpdate");
  }
};
// Overrides nothing, so it adds no line to the expected log.
struct Silent : Component {};

TEST_F(Lifecycle, EveryOverriddenFrameHookRunsWhereverItIsDeclared) {
  GameObject* a = engine.CreateObject("a");
  a->AddComponent<Silent>();
  a->AddComponent<Inherits>("base");
  a->AddComponent<OnlyLate>();
  // The pointer's static type is Component, so AddComponent's caller gives no compile-time hint
  // that a Probe is inside.
  a->AddComponent(std::unique_ptr<Component>(new Probe("unknown")));  // built by type name: hooks unknown
  Take();
  engine.Frame(1.0f / 60);
  // The frame goes hook by hook, not component by component: both Starts come first, then both
  // FixedUpdates, and so on, in the order the components were added.
  EXPECT_EQ(Take(), (Lines{"base.Start", "unknown.Start", "base.FixedUpdate", "unknown.FixedUpdate", "base.Update",
                           "unknown.Update", "base.LateUpdate", "late.LateUpdate", "unknown.LateUpdate"}));
}

TEST_F(Lifecycle, ABatchRunsEveryCreationHookBeforeAnyStartAndTopDown) {
  engine.BeginBatch();
  GameObject* root = engine.CreateObject("root");
  GameObject* child = engine.CreateObject("child", root);
  // The child gets its Probe before the root does, so the order expected below can come only from
  // the hierarchy and not from the order of adding.
  child->AddComponent<Probe>("child");
  root->AddComponent<Probe>("root");
  GameObject* hidden = engine.CreateObject("hidden", root);
  hidden->AddComponent<Probe>("hidden");
  // Switched off before the batch ends, so this Probe gets neither Awake nor OnEnable from
  // EndBatch.
  hidden->SetActive(false);
  EXPECT_TRUE(Take().empty());
  engine.EndBatch();
  EXPECT_EQ(Take(), (Lines{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
  engine.Frame(1.0f / 60);
  Lines frame = Take();
  // Stops the test before the indexing below if the frame logged too little.
  ASSERT_GE(frame.size(), 2u);
  EXPECT_EQ(frame[0], "root.Start");  // in the order the components were enabled
  EXPECT_EQ(frame[1], "child.Start");
}

// One action on a settled tree, with the hooks expected from that action alone. The act receives
// everything a case may need and ignores the rest.
struct ActivationCase {
  const char* name;
  std::function<void(Engine&, GameObject* parent, GameObject* child, Probe* childProbe)> act;
  Lines expected;
};
// The case's name in the test log, not its bytes.
void PrintTo(const ActivationCase& c, std::ostream* os) { *os << c.name; }

class Activation : public Lifecycle, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(Activation, HooksFollowTheHierarchy) {
  GameObject* parent = engine.CreateObject("p");
  parent->AddComponent<Probe>("p");
  GameObject* child = engine.CreateObject("c", parent);
  Probe* cp = child->AddComponent<Probe>("c");
  // Gets Start and the first updates out of the way; the Take after it drops them along with the
  // creation hooks.
  engine.Frame(1.0f / 60);
  Take();
  GetParam().act(engine, parent, child, cp);
  EXPECT_EQ(Take(), GetParam().expected);
}

// The last argument turns the case's name into part of the test's name, so names must be unique
// and made of letters, digits or underscores, as gtest demands.
INSTANTIATE_TEST_SUITE_P(
    Cases, Activation,
    ::testing::Values(
        ActivationCase{"DeactivatingCascades",
                       [](Engine&, GameObject* p, GameObject*, Probe*) { p->SetActive(false); },
                       {"p.OnDisable", "c.OnDisable"}},
        ActivationCase{"ReactivatingCascadesWithoutASecondAwake",
                       [](Engine&, GameObject* p, GameObject*, Probe*) {
                         p->SetActive(false);
                         p->SetActive(true);
                       },
                       {"p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable"}},
        ActivationCase{"AnInactiveChildStaysQuietWhenItsParentComesBack",
                       [](Engine&, GameObject* p, GameObject* c, Probe*) {
                         // The child is already off by its own flag, so switching the parent off
                         // logs the parent alone, and switching it back on must not override that
                         // flag.
                         c->SetActive(false);
                         p->SetActive(false);
                         p->SetActive(true);
                       },
                       {"c.OnDisable", "p.OnDisable", "p.OnEnable"}},
        ActivationCase{"DisablingAComponentOnly",
                       [](Engine&, GameObject*, GameObject*, Probe* cp) { cp->SetEnabled(false); },
                       {"c.OnDisable"}},
        ActivationCase{"DestroyWaitsForTheEndOfTheFrame",
                       [](Engine& e, GameObject* p, GameObject*, Probe*) {
                         // Asks for the destruction in the middle of a frame's updates. p and c
                         // must still get their LateUpdate; then both are disabled before either
                         // is destroyed.
                         struct Killer : Component {
                           GameObject* target;
                           explicit Killer(GameObject* t) : target(t) {}
                           void Update() override {
                             if (target) engine().Destroy(target);
                             // Forgets the target so that a later Update does not ask again.
                             target = nullptr;
                           }
                         };
                         e.CreateObject("k")->AddComponent<Killer>(p);
                         e.Frame(0);  // a frame of no time: no fixed step
                       },
                       {"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable",
                        "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}},
        ActivationCase{"ReparentingUnderAnInactiveObjectDisables",
                       [](Engine& e, GameObject*, GameObject* c, Probe*) {
                         GameObject* off = e.CreateObject("off");
                         off->SetActive(false);
                         // The child's own flag is still on; it is the inactive new parent that
                         // disables its component.
                         c->SetParent(off);
                       },
                       {"c.OnDisable"}}),
    [](const auto& each) { return std::string(each.param.name); });

TEST_F(Lifecycle, AComponentAddedToAnInactiveObjectAwakesWhenItIsActivated) {
  GameObject* o = engine.CreateObject("o");
  o->SetActive(false);
  o->AddComponent<Probe>("x");
  EXPECT_TRUE(Take().empty());
  // Awake was held back while the object was inactive, so it runs here, right before OnEnable.
  o->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"x.Awake", "x.OnEnable"}));
}

TEST_F(Lifecycle, RefsReadEmptyOnceTheObjectIsGoneAndDestroyIsIdempotent) {
  GameObject* o = engine.CreateObject("o");
  Probe* p = o->AddComponent<Probe>("o");
  Ref<GameObject> ro = o;
  Ref<Probe> rp = p;
  // Made from another Ref and of a base type, to show that a converted ref goes empty with the
  // object too.
  Ref<Component> rc = rp;
  engine.Frame(1.0f / 60);
  // After this the raw o and p must not be used; the checks below go through the refs.
  engine.Destroy(o);  // outside a frame: at once
  engine.Destroy(ro.get());  // the usual way to hold a maybe-dead object: a no-op now
  EXPECT_FALSE(ro);
  EXPECT_FALSE(rp);
  EXPECT_FALSE(rc);
  EXPECT_EQ(engine.activeScene().objectCount(), 0u);
  EXPECT_EQ(engine.FindObjectOfType<Probe>(), nullptr);
}

TEST_F(Lifecycle, SetParentKeepsTheWorldPoseOrTheLocalOne) {
  GameObject* a = engine.CreateObject("a");
  a->transform()->SetPosition({2, 0, 0});
  a->transform()->SetLocalScale({2, 2, 1});
  a->transform()->SetLocalEulerAngles({0, 0, 90});
  GameObject* b = engine.CreateObject("b");
  b->transform()->SetPosition({2, 2, 0});
  // Keeping the world pose means solving for a new local one: the offset (0,2) turned back by 90
  // degrees and halved gives a local position of (1,0), and the local scale becomes 0.5 so that
  // the world scale stays 1.
  b->SetParent(a, true);
  Vec3 p = b->transform()->position();
  EXPECT_NEAR(p.x, 2, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  EXPECT_NEAR(b->transform()->lossyScale().x, 1, 1e-5);
  GameObject* c = engine.CreateObject("c");
  c->transform()->SetPosition({1, 0, 0});
  // c had no parent when it was placed, so its local position is (1,0), the very one b was given
  // above, and it must land on the same point.
  c->SetParent(a, false);
  p = c->transform()->position();  // (1,0) scaled by 2 and turned 90 degrees, from (2,0)
  EXPECT_NEAR(p.x, 2, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  // Find takes a leading slash for a path from the top, while Path returns it without one.
  EXPECT_EQ(engine.Find("/a/c"), c);
  EXPECT_EQ(c->Path(), "a/c");
}


}  // namespace
}  // namespace tw

namespace tw {
namespace {

// A system that adds another the first time it draws, as the fonts come into being when
// the first label is drawn.
struct FontLikeSystem : EngineSystem {
  int renders = 0;
  void Render(Engine&) override { ++renders; }
};
// Adding 64 systems from inside Render makes the engine's list likely to reallocate while it is
// being walked. The GetSystem check keeps this to the first frame.
struct AddingSystem : EngineSystem {
  void Render(Engine& e) override {
    if (!e.GetSystem<FontLikeSystem>())
      for (int i = 0; i < 64; ++i) e.AddSystem(std::make_unique<FontLikeSystem>());
  }
};

TEST(EngineSystems, ASystemAddedWhileTheFrameWalksTheSystemsIsSafeAndRunsThatFrame) {
  Engine engine;
  engine.AddSystem(std::make_unique<AddingSystem>());
  engine.Frame(1.0f / 60);
  engine.Frame(1.0f / 60);
  // One render in the frame that added it and one in the next.
  EXPECT_EQ(engine.GetSystem<FontLikeSystem>()->renders, 2);
}

}  // namespace
}  // namespace tw

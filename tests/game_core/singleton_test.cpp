// Services: the first copy registers and initialises once and survives scene loads.
#include <gtest/gtest.h>

#include "game_core/singleton.h"
#include "platform/core/engine.h"

namespace tw {
namespace {

// Checks that a Singleton service keeps its first copy, whichever way a second one turns up: on
// another object, on the same object, during a scene build or through a reload. inits counts
// OnInit calls over all copies, while state marks one instance, so a test can tell the survivor
// from a replacement. Copies may be removed at once or by the end of a load or frame, so the
// checks come after that point.
struct Counter : Singleton<Counter> {
  static inline int inits = 0;
  int state = 0;
  void OnInit() override { ++inits; }
};

class SingletonTest : public ::testing::Test {
 protected:
  // The counter is static and outlives each fixture, so without this reset one test's count would
  // run into the next.
  void SetUp() override { Counter::inits = 0; }
  // Runs on each load of its scene, so loading the game scene twice attempts to add a second
  // Counter.
  static void BuildGameScene(Scene& scene) {
    scene.engine().CreateObject("Services")->AddComponent<Counter>();
  }
  Engine engine;
};

TEST_F(SingletonTest, SecondCopyDestroysItsObjectAndNeverInitialises) {
  Counter* first = engine.CreateObject("Services")->AddComponent<Counter>();
  GameObject* other = engine.CreateObject("Other");
  Ref<GameObject> otherRef(other);
  other->AddComponent<Counter>();  // outside a frame the copy's object goes at once
  EXPECT_EQ(Counter::Instance(), first);
  EXPECT_EQ(Counter::inits, 1);
  EXPECT_FALSE(otherRef);
  EXPECT_EQ(engine.FindObjectsOfType<Counter>().size(), 1u);
}

TEST_F(SingletonTest, CopyOnTheRegisteredObjectRemovesOnlyItself) {
  GameObject* services = engine.CreateObject("Services");
  Counter* first = services->AddComponent<Counter>();
  first->state = 7;
  Ref<GameObject> servicesRef(services);
  // Both copies sit on one object here. Destroying that object, as is done for a copy elsewhere,
  // would take the registered service with it, so only the component may go.
  services->AddComponent<Counter>();
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(servicesRef);
  EXPECT_EQ(Counter::Instance(), first);
  EXPECT_EQ(first->state, 7);
  EXPECT_EQ(Counter::inits, 1);
  EXPECT_EQ(engine.FindObjectsOfType<Counter>().size(), 1u);
}

TEST_F(SingletonTest, CopyInASceneBuildRemovesItselfWithoutDisturbingTheBuild) {
  engine.CreateObject("Services")->AddComponent<Counter>();
  const int game = engine.AddScene({"game", [](Scene& s) {
                                      GameObject* o = s.engine().CreateObject("Copy");
                                      o->AddComponent<Counter>();
                                      // The builder goes on using o as a parent after the copy was
                                      // rejected, so the object must stay valid until the build is
                                      // over. It is gone once LoadScene returns.
                                      s.engine().CreateObject("Child", o);
                                      s.engine().CreateObject("Sibling");
                                    }, {}});
  engine.LoadScene(game);
  EXPECT_EQ(engine.Find("Copy"), nullptr);
  EXPECT_NE(engine.Find("Sibling"), nullptr);
  EXPECT_EQ(Counter::inits, 1);
}

TEST_F(SingletonTest, SurvivesSceneLoadsAndTheReloadedSceneBringsNoSecondService) {
  const int game = engine.AddScene({"game", &BuildGameScene, {}});
  engine.AddScene({"other", [](Scene&) {}, {}});
  engine.LoadScene(game);
  Counter* first = Counter::Instance();
  ASSERT_NE(first, nullptr);
  // The service's object has been moved out of the scene that built it, which is why the next load
  // does not destroy it.
  EXPECT_EQ(first->gameObject()->scene(), &engine.persistentScene());
  first->state = 42;
  engine.LoadScene("other");
  engine.LoadScene(game);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(Counter::Instance(), first);
  EXPECT_EQ(first->state, 42);
  EXPECT_EQ(Counter::inits, 1);
  EXPECT_EQ(engine.FindObjectsOfType<Counter>().size(), 1u);
}

TEST_F(SingletonTest, ServiceOnAChildMovesItsRootAndReadsNullOnceItsEngineIsGone) {
  {
    Engine scoped;
    GameObject* root = scoped.CreateObject("Root");
    // The service sits on the child, but the root is what has to move: a child left in a tree that
    // belongs to a scene would be lost with it.
    scoped.CreateObject("Child", root)->AddComponent<Counter>();
    EXPECT_EQ(root->scene(), &scoped.persistentScene());
    EXPECT_NE(Counter::Instance(), nullptr);
  }
  EXPECT_EQ(Counter::Instance(), nullptr);  // weak: never dangles
  // A service that died with its engine leaves the place free, so a new copy in another engine
  // registers as the first one did.
  Counter* again = engine.CreateObject("Services")->AddComponent<Counter>();
  EXPECT_EQ(Counter::Instance(), again);
}

}  // namespace
}  // namespace tw

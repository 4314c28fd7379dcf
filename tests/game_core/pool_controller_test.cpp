// The pool service on real content templates: reuse, poses, which pool an object returns
// to, failures, scene loads, and pooled objects that despawn themselves.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/content_test_support.h"
#include "game_core/auto_despawn.h"
#include "game_core/core_helper_components.h"
#include "game_core/pool_controller.h"
#include "game_core/pool_element.h"
#include "platform/content/template_library.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/pool/object_pool.h"

namespace tw {
namespace {

// Exercises the pool service with templates that are written to scratch content and loaded through
// the library, so clones are built the way game content is. A test normally calls Boot first,
// which creates the controller, then spawns and despawns clones and checks their active state,
// pose and pool membership. Spark counts the pool's notifications, while the AutoDespawn templates
// return by themselves. Run advances the engine in steps of kFrame, so lifetimes are checked by
// counting frames at 60 per second.
constexpr float kFrame = 1.0f / 60;

// A pooled object that counts what its pool tells it.
struct Spark : PoolElement {
  int spawned = 0, despawned = 0;
  void OnSpawned() override { ++spawned; }
  void OnDespawned() override { ++despawned; }
};

class PoolControllerTest : public ::testing::Test {
 protected:
  // The component types must be registered before the Load calls, because the templates name their
  // components by type string and the library looks them up in this registry.
  PoolControllerTest() {
    RegisterCoreHelperComponents(registry);
    ComponentType<Spark>(registry, "Spark");
    // The scale of 0.5 differs from the usual 1, so a pose restored from the template can be told
    // from a plain reset.
    content.Write("templates/spark.json", R"({"name": "Spark", "transform": {"scale": 0.5},
                                             "components": [{"type": "Spark"}]})");
    // No timeLife is given, so this clone lives for the component's default time, while the slow
    // one below sets its own.
    content.Write("templates/puff.json", R"({"name": "Puff", "components": [{"type": "AutoDespawn"}]})");
    content.Write("templates/slow_puff.json",
                  R"({"name": "SlowPuff", "components": [{"type": "AutoDespawn", "timeLife": 0.5}]})");
    content.Write("templates/plain.json", R"({"name": "Plain"})");
    content.Write("templates/services.json", R"({"name": "Services",
        "components": [{"type": "PoolController", "poolDontDestroy": ""}]})");
    spark = library.Load("templates/spark.json");
    puff = library.Load("templates/puff.json");
    plain = library.Load("templates/plain.json");
  }
  // Also called from inside a scene build, which is why the pointer is kept in the fixture and not
  // just returned.
  PoolController* Boot() {
    controller = engine.CreateObject("Services")->AddComponent<PoolController>();
    return controller;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
  }
  // Passes null on, so a failed spawn gives a null Spark and not a crash inside the helper.
  static Spark* SparkOf(Transform* t) { return t ? t->gameObject()->GetComponent<Spark>() : nullptr; }

  testing::ScratchContent content;
  ComponentRegistry registry;
  // Must stay below content and registry: members are built in declaration order, and the
  // library's initialiser uses both.
  TemplateLibrary library{content.root(), registry};
  Engine engine;
  PoolController* controller = nullptr;
  TemplateHandle spark, puff, plain;
};

TEST_F(PoolControllerTest, ADespawnedCloneIsReusedAndToldWhichPoolItCameFrom) {
  Boot();
  Transform* a = controller->SpawnObject(spark);
  ASSERT_NE(a, nullptr);
  Spark* s = SparkOf(a);
  EXPECT_EQ(s->pool.lock(), controller->poolManager);
  EXPECT_EQ(s->spawned, 1);
  // Spoils the scale on purpose. The next spawn passes a position and a rotation but no scale, so
  // 0.5 can only come from the template.
  a->SetLocalScale({3, 3, 3});

  controller->DespawnObject(a);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  Transform* b = controller->SpawnObject(spark, {4, 5, 0}, Quat::Euler({0, 0, 90}));
  EXPECT_EQ(b, a);
  EXPECT_EQ(s->spawned, 2);
  EXPECT_TRUE(b->gameObject()->activeInHierarchy());
  EXPECT_FLOAT_EQ(b->localScale().x, 0.5f) << "the template's pose comes back";
  EXPECT_FLOAT_EQ(b->position().x, 4);
  EXPECT_NEAR(b->eulerAngles().z, 90, 1e-3f);

  Transform* parent = engine.CreateObject("List")->transform();
  Transform* c = controller->SpawnObject(spark, {1, 1, 0}, Quat{}, parent);
  EXPECT_NE(c, a) << "a spawned clone is never handed out twice";
  EXPECT_EQ(c->parent(), parent);
  EXPECT_FLOAT_EQ(c->position().x, 1);
  // Both a and c are out at this point, a on its second life, so the count is 2.
  EXPECT_EQ(controller->poolManager->spawnedCount(), 2u);
}

TEST_F(PoolControllerTest, ClonesOfTheDontDestroyPoolSurviveSceneLoadsAndIgnoreTheOrdinaryPool) {
  // The builder creates the service during the load. The controller is used again after "other" is
  // loaded, so it has to outlive the scene that made it.
  const int game = engine.AddScene({"game", [this](Scene&) { Boot(); }, {}});
  engine.AddScene({"other", [](Scene&) {}, {}});
  engine.LoadScene(game);
  Transform* lasting = controller->SpawnDontDestroy(spark);
  // Held by Ref because the load below destroys this clone, and a raw pointer could not be asked
  // whether it is still alive.
  Ref<Transform> ordinary = controller->SpawnObject(spark);
  ASSERT_NE(lasting, nullptr);
  EXPECT_EQ(SparkOf(lasting)->pool.lock(), controller->poolDontDestroy);

  controller->DespawnObject(lasting);  // not poolManager's: left alone
  // Empties the ordinary pool alone. The lasting clone has now been through both calls and is
  // still active, while the ordinary one is switched off.
  controller->DeSpawnAll();
  EXPECT_TRUE(lasting->gameObject()->activeSelf());
  EXPECT_FALSE(ordinary->gameObject()->activeSelf());

  Ref<Transform> lastingRef(lasting);
  engine.LoadScene("other");
  EXPECT_TRUE(lastingRef) << "the lasting pool's clone survives the load";
  EXPECT_FALSE(ordinary) << "the ordinary pool's objects belong to the scene";
  // The ordinary pool's earlier clone died with its scene, so the pool must build a new one in the
  // active scene and not hand out the dead one.
  Transform* fresh = controller->SpawnObject(spark);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->gameObject()->scene(), &engine.activeScene());
}

TEST_F(PoolControllerTest, MissingTemplatesAndUnsetPoolsGiveAnErrorAndNoObject) {
  // The controller comes from a template here and not from Boot, since only a loaded service can
  // show a pool field that the content left unset.
  auto* loaded = library.Load("templates/services.json").Instantiate(engine)->GetComponent<PoolController>();
  ASSERT_EQ(loaded, PoolController::Instance());
  controller = loaded;
  EXPECT_NE(controller->poolManager, nullptr);
  EXPECT_EQ(controller->poolDontDestroy, nullptr) << "the scene left it unset";

  log::Capture capture;
  const TemplateHandle none;
  EXPECT_EQ(controller->SpawnObject(none), nullptr);
  EXPECT_EQ(controller->SpawnObject(none, {}, Quat{}), nullptr);
  EXPECT_EQ(controller->SpawnObject(none, {}, Quat{}, nullptr), nullptr);
  EXPECT_EQ(controller->SpawnDontDestroy(none), nullptr);
  int missing = 0;
  // Counts error lines only. Three SpawnObject overloads and SpawnDontDestroy each log the missing
  // template once, which makes 4.
  for (const auto& line : capture.lines())
    missing += line.level == log::Level::Error && line.text.find("the template is missing") != std::string::npos;
  EXPECT_EQ(missing, 4);

  // The template is valid this time, so the null result and the message come from the unset pool
  // alone.
  EXPECT_EQ(controller->SpawnDontDestroy(spark), nullptr);
  EXPECT_TRUE(capture.Contains("poolDontDestroy is not set"));

  // Not spawned by the pool, or no object at all: ignored.
  Transform* stranger = engine.CreateObject("Stranger")->transform();
  controller->DespawnObject(stranger);
  controller->DespawnObject(nullptr);
  EXPECT_TRUE(stranger->gameObject()->activeSelf());

  // Takes the ordinary pool away as well, to show that DeSpawnAll copes with a null poolManager.
  controller->poolManager.reset();
  controller->DeSpawnAll();  // nothing to do, nothing to fail
}

TEST_F(PoolControllerTest, AssignPoolOnlyTouchesClonesThatCarryAPoolElement) {
  Boot();
  // The plain template has no components, so there is no PoolElement to receive the pool.
  // AssignPool still returns the transform it was given, and null for null, so a spawn can pass
  // its result straight through.
  Transform* bare = controller->SpawnObject(plain);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(controller->AssignPool(bare, controller->poolManager), bare);
  EXPECT_EQ(controller->AssignPool(nullptr, controller->poolManager), nullptr);
}

TEST_F(PoolControllerTest, DespawnSelfReturnsToThePoolOrDestroysAndAlwaysReportsTheDespawn) {
  Boot();
  Transform* pooled = controller->SpawnObject(spark);
  Spark* s = SparkOf(pooled);
  // The element goes back through the pool it was given at spawn, without any call on the
  // controller. The next spawn then hands out the same object.
  s->DespawnSelf();
  EXPECT_EQ(s->despawned, 1);
  EXPECT_FALSE(controller->poolManager->IsSpawned(pooled->gameObject()));
  EXPECT_EQ(controller->SpawnObject(spark), pooled);

  {
    log::Capture capture;
    // The count was 1, and respawning does not change it. This call makes it 2 and the repeated
    // one makes it 3: the second return is logged as an exception, yet OnDespawned still runs.
    s->DespawnSelf();
    s->DespawnSelf();  // already back in its pool
    EXPECT_TRUE(capture.Contains("[Exception]"));
    EXPECT_EQ(s->despawned, 3);
  }

  Ref<GameObject> loose = spark.Instantiate(engine);  // made outside any pool
  int despawnedBeforeDeath = -1;
  // Copies Spark's counter at the moment the object dies. A result of 1 proves that OnDespawned
  // ran before destruction; 0 would mean it came too late, and -1 that OnDestroy never ran.
  struct Watch : Component {
    int* seen = nullptr;
    Spark* spark = nullptr;
    void OnDestroy() override { *seen = spark->despawned; }
  };
  Watch* w = loose->AddComponent<Watch>();
  w->seen = &despawnedBeforeDeath;
  w->spark = loose->GetComponent<Spark>();
  w->spark->DespawnSelf();
  EXPECT_FALSE(loose);
  EXPECT_EQ(despawnedBeforeDeath, 1);
}

TEST_F(PoolControllerTest, PoolElementPlacesItsObject) {
  Boot();
  Spark* s = SparkOf(controller->SpawnObject(spark, {}, Quat{}, engine.CreateObject("P")->transform()));
  // A parent scale other than 1 separates local from world values: the local scale must read 5
  // although the world scale is 10, and the position must still be the world position that was
  // set.
  s->transform()->parent()->SetLocalScale({2, 2, 2});
  s->SetPosition({3, 4, 0});
  s->SetScale({5, 5, 5});
  s->SetEulerAngles({0, 0, 30});
  EXPECT_FLOAT_EQ(s->transform()->position().y, 4);
  EXPECT_FLOAT_EQ(s->transform()->localScale().x, 5) << "scale is local";
  EXPECT_NEAR(s->transform()->eulerAngles().z, 30, 1e-3f);
  s->SetRotation(Quat::Euler({0, 0, 45}));
  EXPECT_NEAR(s->transform()->eulerAngles().z, 45, 1e-3f);
}

TEST_F(PoolControllerTest, AutoDespawnReturnsAfterItsLifeInRealTimeEvenWhenTheGameIsPaused) {
  Boot();
  // Scaled time now stands still, so the clones can only expire if AutoDespawn counts unscaled
  // time.
  engine.SetTimeScale(0);
  GameObject* a = controller->SpawnObject(puff)->gameObject();
  GameObject* b = controller->SpawnObject(library.Load("templates/slow_puff.json"))->gameObject();
  // 11 frames are about 0.183 s, just short of 0.2 s. Two more make 13 frames, or 0.217 s, and
  // puff is due.
  Run(11);
  EXPECT_TRUE(controller->poolManager->IsSpawned(a));
  Run(2);
  EXPECT_FALSE(controller->poolManager->IsSpawned(a)) << "0.2 s by default";
  EXPECT_TRUE(controller->poolManager->IsSpawned(b));
  // 31 frames in all, about 0.517 s, which is past the slow template's 0.5 s.
  Run(18);
  EXPECT_FALSE(controller->poolManager->IsSpawned(b));
  EXPECT_EQ(controller->poolManager->spawnedCount(), 0u);
}

TEST_F(PoolControllerTest, AReusedAutoDespawnObjectGetsItsWholeLifeAgain) {
  Boot();
  GameObject* a = controller->SpawnObject(puff)->gameObject();
  Run(6);
  // The list refresh despawns everything and spawns again in one go.
  controller->DeSpawnAll();
  ASSERT_EQ(controller->SpawnObject(puff)->gameObject(), a);
  // 13 frames after the first spawn, or 0.217 s, the first life's limit has passed, but the second
  // life is only 7 frames old, or 0.117 s. A leftover request from the first life must not end the
  // second.
  Run(7);  // the first life's request is due now
  EXPECT_TRUE(controller->poolManager->IsSpawned(a));
  // The second life is now 13 frames old itself, so this time the object has to go.
  Run(6);
  EXPECT_FALSE(controller->poolManager->IsSpawned(a));
}

TEST_F(PoolControllerTest, AnAutoDespawnObjectOutsideAnyPoolIsDestroyed) {
  // Boot is not called, so the clone has no pool to return to and its timer must end in
  // destruction.
  Ref<GameObject> loose = puff.Instantiate(engine);
  Run(13);
  EXPECT_FALSE(loose);
}

}  // namespace
}  // namespace tw

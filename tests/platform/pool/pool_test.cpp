// The object pool: reuse, poses, parents, despawn-all and what scene loads do to pooled objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/pool/object_pool.h"

namespace tw {
namespace {

// Records its hooks, and where its object stood when it was enabled.
struct Marker : Component {
  int awakes = 0, enables = 0, disables = 0;
  // Overwritten on each enable, so it tells where the object stood at the latest one.
  Vec3 enabledAt;
  void Awake() override { ++awakes; }
  void OnEnable() override {
    ++enables;
    // The world position at the moment of the call. A pool that enabled the object first and moved
    // it afterwards would leave the old position here.
    enabledAt = transform()->position();
  }
  void OnDisable() override { ++disables; }
};

// Registers one prefab whose builder counts its calls, which lets the tests tell a reused object
// from a new one.
class PoolTest : public ::testing::Test {
 protected:
  PoolTest() {
    pool.Register("Star", [this](Engine& e) {
      ++built;
      GameObject* o = e.CreateObject("Star");
      // Position and scale differ from the defaults, so going back to the prefab's pose cannot be
      // mistaken for a reset to zero position and unit scale.
      o->transform()->SetLocalPosition({1, 2, 0});
      o->transform()->SetLocalScale({0.5f, 0.5f, 1});
      o->AddComponent<Marker>();
      return o;
    });
  }
  // Must stay above the pool, which takes the engine in its initialiser. Members are destroyed in
  // reverse order, so the pool also goes first.
  Engine engine;
  ObjectPool pool{engine, "Pool"};
  int built = 0;
};

TEST_F(PoolTest, ADespawnedObjectComesBackOnTheNextSpawnWithItsPrefabPose) {
  GameObject* a = pool.Spawn("Star");
  ASSERT_NE(a, nullptr);
  Marker* m = a->GetComponent<Marker>();
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->parent(), nullptr);
  a->transform()->SetLocalScale({3, 3, 3});  // play changed it

  EXPECT_TRUE(pool.Despawn(a));
  EXPECT_FALSE(a->activeSelf());
  // Idle objects are parked under the pool's own root, while a live one spawned without a parent
  // has none.
  EXPECT_EQ(a->parent(), pool.root());
  EXPECT_EQ(m->disables, 1);

  GameObject* b = pool.Spawn("Star");
  EXPECT_EQ(b, a);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(m->awakes, 1);
  // Reuse enables the same component a second time but does not wake it again, so per-use setup
  // belongs in OnEnable and not in Awake.
  EXPECT_EQ(m->enables, 2);
  EXPECT_EQ(b->transform()->localScale(), (Vec3{0.5f, 0.5f, 1}));
  EXPECT_EQ(b->transform()->localPosition(), (Vec3{1, 2, 0}));
  EXPECT_EQ(pool.Spawn("Star") == a, false);  // a second live one is a new object
  EXPECT_EQ(built, 2);
}

TEST_F(PoolTest, SpawnsAtAPoseOrUnderAParentAndTheEnableHookSeesTheFinalPose) {
  GameObject* parent = engine.CreateObject("parent");
  parent->transform()->SetLocalPosition({10, 0, 0});

  GameObject* atPose = pool.Spawn("Star", {5, 6, 0}, Quat::Euler(0, 0, 90));
  EXPECT_EQ(atPose->transform()->position(), (Vec3{5, 6, 0}));
  EXPECT_LT(Quat::Angle(atPose->transform()->rotation(), Quat::Euler(0, 0, 90)), 0.01f);
  EXPECT_EQ(atPose->GetComponent<Marker>()->enabledAt, (Vec3{5, 6, 0}));  // first spawn too

  // With a parent and no pose, the prefab's local pose is kept beneath the parent: 10 + 1 gives
  // the world x of 11 checked below.
  GameObject* child = pool.Spawn("Star", parent);
  EXPECT_EQ(child->parent(), parent);
  EXPECT_EQ(child->transform()->localPosition(), (Vec3{1, 2, 0}));
  EXPECT_EQ(child->transform()->position(), (Vec3{11, 2, 0}));

  pool.Despawn(atPose);
  // With both, the pose is in world space: under a parent at x = 10, the object still stands at x
  // = -1.
  GameObject* again = pool.Spawn("Star", {-1, -1, 0}, Quat::Identity(), parent);
  EXPECT_EQ(again, atPose);
  EXPECT_EQ(again->parent(), parent);
  EXPECT_EQ(again->transform()->position(), (Vec3{-1, -1, 0}));
  EXPECT_EQ(again->GetComponent<Marker>()->enabledAt, (Vec3{-1, -1, 0}));
}

TEST_F(PoolTest, DespawnAllReturnsEverySpawnedObjectForReuse) {
  std::vector<GameObject*> spawned;
  for (int i = 0; i < 3; ++i) spawned.push_back(pool.Spawn("Star"));
  EXPECT_EQ(pool.spawnedCount(), 3u);
  pool.DespawnAll();
  EXPECT_EQ(pool.spawnedCount(), 0u);
  EXPECT_EQ(pool.idleCount(), 3u);
  for (GameObject* o : spawned) EXPECT_FALSE(o->activeSelf());
  for (int i = 0; i < 3; ++i) pool.Spawn("Star");
  // Still three after six spawns: the second round was served wholly from idle objects.
  EXPECT_EQ(built, 3);
  EXPECT_EQ(pool.idleCount(), 0u);
}

TEST_F(PoolTest, OnlyItsOwnLiveSpawnsCountAsSpawned) {
  GameObject* stranger = engine.CreateObject("stranger");
  GameObject* star = pool.Spawn("Star");
  EXPECT_TRUE(pool.IsSpawned(star));
  EXPECT_FALSE(pool.IsSpawned(stranger));
  EXPECT_FALSE(pool.IsSpawned(nullptr));
  // An object the pool did not spawn is refused and left as it was, still active as checked below.
  EXPECT_FALSE(pool.Despawn(stranger));
  EXPECT_FALSE(pool.Despawn(nullptr));
  EXPECT_TRUE(stranger->activeSelf());
  EXPECT_TRUE(pool.Despawn(star));
  EXPECT_FALSE(pool.IsSpawned(star));
  EXPECT_FALSE(pool.Despawn(star));  // once is enough

  EXPECT_EQ(pool.Spawn("Star"), star);
  // A Ref tests false once its object is destroyed, so it can be checked after the Destroy, where
  // a raw pointer would dangle.
  Ref<GameObject> other = pool.Spawn("Star");
  engine.Destroy(other.get());  // by someone else, between frames: deleted at once
  EXPECT_FALSE(other);
  EXPECT_EQ(pool.spawnedCount(), 1u);  // star again
  pool.DespawnAll();
  // Only star went back. The destroyed object is neither counted nor offered for reuse.
  EXPECT_EQ(pool.idleCount(), 1u);
}

TEST_F(PoolTest, BadPrefabsAreReportedAndGiveNothing) {
  std::vector<std::string> errors;
  // The sink keeps error lines only. It captures the vector by reference, so it is removed before
  // the vector goes out of scope.
  const int sink = log::AddSink([&](log::Level level, std::string_view text) {
    if (level == log::Level::Error) errors.emplace_back(text);
  });
  EXPECT_EQ(pool.Spawn("Moon"), nullptr);
  EXPECT_FALSE(pool.Register("Star", [](Engine& e) { return e.CreateObject("x"); }));
  EXPECT_FALSE(pool.Register("", [](Engine& e) { return e.CreateObject("x"); }));
  EXPECT_FALSE(pool.Register("Nothing", nullptr));
  // Registering succeeds because there is a builder to call. That it returns null shows only at
  // the spawn.
  EXPECT_TRUE(pool.Register("Broken", [](Engine&) -> GameObject* { return nullptr; }));
  EXPECT_EQ(pool.Spawn("Broken"), nullptr);
  log::RemoveSink(sink);
  // One error for each of the five failures: the unknown Moon, the duplicate Star, the empty name,
  // the null builder and the spawn of Broken.
  ASSERT_EQ(errors.size(), 5u);
  EXPECT_NE(errors[0].find("Moon"), std::string::npos);
}

TEST_F(PoolTest, APrefabRegistersOnFirstSpawn) {
  int made = 0;
  const Prefab coin{"Coin", [&](Engine& e) {
                      ++made;
                      return e.CreateObject("Coin");
                    }};
  GameObject* c = pool.Spawn(coin);
  ASSERT_NE(c, nullptr);
  pool.Despawn(c);
  // The second spawn finds the name registered and the object idle, so the builder does not run
  // again.
  EXPECT_EQ(pool.Spawn(coin), c);
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(pool.IsRegistered("Coin"));
}

TEST_F(PoolTest, ASceneLoadEmptiesAScenePoolButNotAPersistentOne) {
  engine.AddScene({"A", nullptr, nullptr});
  engine.AddScene({"B", nullptr, nullptr});
  // Makes scene A active first, so the objects spawned below exist before the switch to B.
  engine.LoadScene(0);
  // The third argument makes this pool persistent, which is what lets its objects outlive the
  // load.
  ObjectPool lasting{engine, "Lasting", true};
  lasting.Register("Star", [](Engine& e) { return e.CreateObject("Star"); });

  GameObject* idle = pool.Spawn("Star");
  pool.Despawn(idle);
  Ref<GameObject> idleRef = idle;
  GameObject* kept = lasting.Spawn("Star");
  GameObject* keptIdle = lasting.Spawn("Star");
  lasting.Despawn(keptIdle);

  engine.LoadScene(1);
  // The idle object went with the old scene, so the pool must not hand it out again.
  EXPECT_FALSE(idleRef);
  GameObject* fresh = pool.Spawn("Star");
  ASSERT_NE(fresh, nullptr);
  // One build before the load and one after: the registration outlived the load although the idle
  // object did not.
  EXPECT_EQ(built, 2);
  EXPECT_EQ(fresh->scene(), &engine.activeScene());

  EXPECT_TRUE(lasting.IsSpawned(kept));
  EXPECT_EQ(lasting.Spawn("Star"), keptIdle);
  EXPECT_EQ(keptIdle->scene(), &engine.persistentScene());
}

}  // namespace
}  // namespace tw

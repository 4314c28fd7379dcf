#pragma once
// ObjectPool: keeps despawned objects inactive under a pool root and hands them out again.
//
//   pool.Register("Star", [](Engine& e) { return BuildStar(e); });
//   GameObject* star = pool.Spawn("Star", position, rotation);
//   ...
//   pool.Despawn(star);  // inactive again, kept for the next spawn
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace tw {

class Engine;
class GameObject;

/// Builds one fresh instance of a prefab. A content template plugs in as a factory that
/// instantiates it; the pool never needs to know which kind it is.
using PrefabFactory = std::function<GameObject*(Engine&)>;

/// A prefab named by the caller: spawning it registers it on first use.
struct Prefab {
  std::string name;
  PrefabFactory make;
};

/// Lifetime: owned by whoever runs the pool (a service component); must not outlive the
/// engine. Its objects live in the engine's scenes: with `persistent` they survive scene
/// loads, else a load destroys them and the pool builds new ones when asked.
class ObjectPool {
 public:
  ObjectPool(Engine& engine, std::string name = "Pool", bool persistent = false);
  ~ObjectPool();
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  /// False (with an error line) for an empty name or factory, or a name taken already.
  bool Register(std::string name, PrefabFactory factory);
  bool IsRegistered(std::string_view name) const;

  /// An active instance as a root of the scene, with the prefab's own pose; null (with an
  /// error line) for an unknown prefab or a factory that built nothing.
  GameObject* Spawn(std::string_view name);
  /// At a world position and rotation, under `parent` when one is given.
  GameObject* Spawn(std::string_view name, Vec3 position, const Quat& rotation,
                    GameObject* parent = nullptr);
  /// Under `parent`, keeping the prefab's local pose.
  GameObject* Spawn(std::string_view name, GameObject* parent);
  /// Registers the prefab on first use, then spawns it.
  GameObject* Spawn(const Prefab& prefab, GameObject* parent = nullptr);

  /// Deactivates the object and keeps it for reuse. False for an object this pool did not
  /// spawn or that is despawned already.
  bool Despawn(GameObject* object);
  void DespawnAll();
  bool IsSpawned(const GameObject* object) const;

  std::size_t spawnedCount() const;
  /// Despawned instances kept for reuse.
  std::size_t idleCount() const;
  /// The inactive object that holds despawned instances (made on first need).
  GameObject* root();

 private:
  struct Instance {
    Ref<GameObject> object;
    std::size_t prefab = 0;
    bool spawned = false;
    // The pose the factory gave it, restored on every reuse.
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale;
  };
  struct Kind {
    std::string name;
    PrefabFactory make;
    std::vector<std::uint64_t> idle;  // instance ids, last despawned reused first
  };

  GameObject* Take(std::string_view name, GameObject* parent, const Vec3* position,
                   const Quat* rotation);
  Instance* Lookup(const GameObject* object);
  const Instance* Lookup(const GameObject* object) const;
  void DropDead();

  Engine& engine_;
  std::string name_;
  bool persistent_;
  Ref<GameObject> root_;
  std::vector<Kind> kinds_;
  std::unordered_map<std::string, std::size_t> kindByName_;
  std::unordered_map<std::uint64_t, Instance> instances_;
};

}  // namespace tw

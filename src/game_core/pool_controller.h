#pragma once
// PoolController: the service that spawns short-lived objects from templates through
// object pools and takes them back.
#include <memory>
#include <string>

#include "game_core/singleton.h"
#include "platform/content/template_handle.h"
#include "platform/math/vec.h"

namespace tw {

class ObjectPool;
class Transform;

/// Lifetime: a Singleton service. Its pools live as long as it does; the objects of
/// `poolManager` belong to the current scene (a scene load takes them and the pool builds
/// new ones), those of `poolDontDestroy` survive scene loads.
class PoolController : public Singleton<PoolController> {
 public:
  static constexpr const char* ClassName = "PoolController";

  /// The names the scene gives the two pools; an empty name leaves that pool unset.
  std::string poolManagerName = "PoolManager";
  std::string poolDontDestroyName = "PoolDontDestroy";

  /// Made from the names when the service initialises; either may be null.
  std::shared_ptr<ObjectPool> poolManager;
  std::shared_ptr<ObjectPool> poolDontDestroy;

  void OnInit() override;

  /// Each returns the clone's transform, or null (with an error line) for an empty
  /// template or an unset pool.
  Transform* SpawnObject(const TemplateHandle& prefab);
  Transform* SpawnObject(const TemplateHandle& prefab, Vec3 position, const Quat& rotation);
  Transform* SpawnObject(const TemplateHandle& prefab, Vec3 position, const Quat& rotation,
                         Transform* parent);
  Transform* SpawnDontDestroy(const TemplateHandle& prefab);

  /// Tells the clone's PoolElement, if it has one, which pool it came from. Returns the clone.
  Transform* AssignPool(Transform* clone, const std::shared_ptr<ObjectPool>& pool);
  /// Despawns the clone if `poolManager` spawned it; anything else is left alone.
  void DespawnObject(Transform* clone);
  void DeSpawnAll();

  std::string_view TypeName() const override { return ClassName; }

 private:
  struct Placement {
    Vec3 position;
    Quat rotation;
    Transform* parent = nullptr;
  };
  Transform* Spawn(const std::shared_ptr<ObjectPool>& pool, const char* poolName,
                   const TemplateHandle& prefab, const Placement* at);
};

}  // namespace tw

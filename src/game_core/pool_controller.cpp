/*
 * Hands out clones of templates from two pools. The public spawn calls all meet in the private
 * Spawn, which registers a template on first use, takes a clone and passes it through AssignPool,
 * so that a clone with a PoolElement can later return itself. DespawnObject and DeSpawnAll work on
 * `poolManager` alone. A spawn made before OnInit has built the pools fails with a logged error.
 */
#include "game_core/pool_controller.h"

#include <fmt/format.h>

#include "game_core/pool_element.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/pool/object_pool.h"

namespace tw {

void PoolController::OnInit() {
  if (!poolManagerName.empty()) poolManager = std::make_shared<ObjectPool>(engine(), poolManagerName);
  if (!poolDontDestroyName.empty())
    poolDontDestroy = std::make_shared<ObjectPool>(engine(), poolDontDestroyName, true);
}

Transform* PoolController::SpawnObject(const TemplateHandle& prefab) {
  return Spawn(poolManager, "poolManager", prefab, nullptr);
}

Transform* PoolController::SpawnObject(const TemplateHandle& prefab, Vec3 position, const Quat& rotation) {
  const Placement at{position, rotation, nullptr};
  return Spawn(poolManager, "poolManager", prefab, &at);
}

Transform* PoolController::SpawnObject(const TemplateHandle& prefab, Vec3 position, const Quat& rotation,
                                       Transform* parent) {
  const Placement at{position, rotation, parent};
  return Spawn(poolManager, "poolManager", prefab, &at);
}

Transform* PoolController::SpawnDontDestroy(const TemplateHandle& prefab) {
  return Spawn(poolDontDestroy, "poolDontDestroy", prefab, nullptr);
}

Transform* PoolController::Spawn(const std::shared_ptr<ObjectPool>& pool, const char* poolName,
                                 const TemplateHandle& prefab, const Placement* at) {
  // This test comes first because the next error message reads the template's path.
  if (!prefab) {
    log::Error("PoolController: cannot spawn, the template is missing");
    return nullptr;
  }
  if (!pool) {
    log::Error("PoolController: cannot spawn '{}', {} is not set", prefab.path(), poolName);
    return nullptr;
  }
  // Keyed by the template itself: two libraries may each hold a template of one path.
  const std::string name = fmt::format("{}@{}", prefab.path(), static_cast<const void*>(prefab.get()));
  // The factory captures the handle by value, since the pool may call it long after the caller's
  // own handle is gone. A refused registration ends the spawn with null.
  if (!pool->IsRegistered(name) &&
      !pool->Register(name, [prefab](Engine& e) { return prefab.Instantiate(e); }))
    return nullptr;
  GameObject* clone = nullptr;
  // A null `at` leaves the placement to the pool, while a Placement with a null parent still sets
  // the pose.
  if (!at)
    clone = pool->Spawn(name);
  else
    clone = pool->Spawn(name, at->position, at->rotation, at->parent ? at->parent->gameObject() : nullptr);
  return clone ? AssignPool(clone->transform(), pool) : nullptr;
}

Transform* PoolController::AssignPool(Transform* clone, const std::shared_ptr<ObjectPool>& pool) {
  if (!clone) return nullptr;
  // A clone without a PoolElement is still returned, but it cannot despawn itself.
  if (auto* element = clone->gameObject()->GetComponent<PoolElement>()) element->OnSpawned(pool);
  return clone;
}

void PoolController::DespawnObject(Transform* clone) {
  if (!clone || !poolManager) return;
  GameObject* object = clone->gameObject();
  // Asking first makes a second despawn of the same clone, or one of a `poolDontDestroy` clone, do
  // nothing.
  if (poolManager->IsSpawned(object)) poolManager->Despawn(object);
}

void PoolController::DeSpawnAll() {
  if (poolManager) poolManager->DespawnAll();
}

}  // namespace tw

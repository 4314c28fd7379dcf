/*
 * Lets a pooled object leave the scene by itself. A spawn records the pool as a weak reference,
 * and DespawnSelf locks it to choose between returning the object and destroying it. The delayed
 * form compares `departures_`, which OnDisable raises, before it calls the immediate one.
 */
#include "game_core/pool_element.h"

#include <exception>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/pool/object_pool.h"
#include "platform/tween/tweens.h"

namespace tw {

void PoolElement::SetPosition(Vec3 position) { transform()->SetPosition(position); }
void PoolElement::SetRotation(const Quat& rotation) { transform()->SetRotation(rotation); }
void PoolElement::SetScale(Vec3 scale) { transform()->SetLocalScale(scale); }
void PoolElement::SetEulerAngles(Vec3 euler) { transform()->SetEulerAngles(euler); }

void PoolElement::OnSpawned(std::weak_ptr<ObjectPool> from) {
  // The pool is stored before the hook runs, so an override that despawns at once already finds
  // it.
  pool = std::move(from);
  OnSpawned();
}

void PoolElement::DespawnSelf() {
  const Ref<PoolElement> self(this);
  bool destroy = false;
  try {
    if (std::shared_ptr<ObjectPool> owner = pool.lock()) {
      if (!owner->Despawn(gameObject()))
        log::Error("[Exception]{}", fmt::format("'{}' is not out of its pool: it was despawned already "
                                                "or never spawned by it",
                                                gameObject()->Path()));
    } else {
      destroy = true;
    }
  } catch (const std::exception& e) {
    log::Error("[Exception]{}", e.what());
  }
  if (!self) return;  // a disable hook took the object with it
  // Before the destroy: outside a frame it frees this component at once.
  OnDespawned();
  if (!destroy) return;
  try {
    engine().Destroy(gameObject());
  } catch (const std::exception& e) {
    log::Error("[Exception]{}", e.what());
  }
}

void PoolElement::DespawnSelf(float delay) {
  // Asked at a count of 3, the call fires only if the count is still 3; a despawn that disables
  // the object makes it 4.
  const std::uint64_t askedDuring = departures_;
  Tweens::Of(engine())
      .DelayedCall(delay,
                   [this, askedDuring] {
                     if (departures_ == askedDuring) DespawnSelf();
                   })
      .SetUpdate(true)
      .SetLink(this);
}

// Any disable counts, so merely deactivating the object also cancels its pending delayed despawns.
void PoolElement::OnDisable() { ++departures_; }

}  // namespace tw

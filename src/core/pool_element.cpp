/*
 * Lets a pooled object place itself and go back to the pool it came from, at once or after a
 * delay. Spawning records the pool through a weak pointer, and a count of disables tells a delayed
 * return whether the object has left in the meantime.
 */
#include "core/pool_element.h"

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
  pool = std::move(from);
  OnSpawned();
}

void PoolElement::DespawnSelf() {
  try {
    if (std::shared_ptr<ObjectPool> owner = pool.lock()) {
      if (!owner->Despawn(gameObject()))
        log::Error("[Exception]{}", fmt::format("'{}' is not out of its pool: it was despawned already "
                                                "or never spawned by it",
                                                gameObject()->Path()));
    } else {
      // Without a live pool nothing can take the object back, so it is destroyed.
      engine().Destroy(gameObject());
    }
  } catch (const std::exception& e) {
    log::Error("[Exception]{}", e.what());
  }
  // Also runs after a refused return or a caught exception.
  OnDespawned();
}

void PoolElement::DespawnSelf(float delay) {
  // If the count is 3 here and the object is disabled early, it becomes 4, and the old timer
  // leaves the object's next use alone.
  const std::uint64_t askedDuring = departures_;
  Tweens::Of(engine())
      .DelayedCall(delay,
                   [this, askedDuring] {
                     if (departures_ == askedDuring) DespawnSelf();
                   })
      .SetUpdate(true)
      .SetLink(this);
}

void PoolElement::OnDisable() { ++departures_; }

}  // namespace tw

#pragma once
// PoolElement: the component that pooled objects carry, so they can return themselves.
#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace tw {

class ObjectPool;

/// Pose setters shared by objects that are placed from outside.
class ITransform {
 public:
  virtual ~ITransform() = default;
  virtual void SetPosition(Vec3 position) = 0;
  virtual void SetRotation(const Quat& rotation) = 0;
  virtual void SetScale(Vec3 scale) = 0;
  virtual void SetEulerAngles(Vec3 euler) = 0;
};

/// Lifetime: a component of a pooled object. It only watches its pool: an object whose
/// pool is gone (or that never had one) is destroyed when it despawns itself.
/// Derived classes that override OnDisable must call PoolElement::OnDisable.
class PoolElement : public Component, public ITransform {
 public:
  static constexpr const char* ClassName = "PoolElement";

  /// The pool that spawned this object; empty for an object made outside a pool.
  std::weak_ptr<ObjectPool> pool;

  /// World position, world rotation, local scale, world rotation as Euler degrees.
  void SetPosition(Vec3 position) override;
  void SetRotation(const Quat& rotation) override;
  void SetScale(Vec3 scale) override;
  void SetEulerAngles(Vec3 euler) override;

  void OnSpawned(std::weak_ptr<ObjectPool> from);
  virtual void OnSpawned() {}
  virtual void OnDespawned() {}

  /// Back to the pool, or destroyed without one; a failure is logged, never thrown, and
  /// OnDespawned runs whatever happened.
  void DespawnSelf();
  /// The same after `delay` seconds of real time. The request belongs to the object's
  /// current stay in the scene: once it has been despawned (even if it is spawned again
  /// at once) the pending request is dropped, so a reused object is never cut short.
  void DespawnSelf(float delay);

  void OnDisable() override;
  std::string_view TypeName() const override { return ClassName; }

 private:
  // Counts the object's departures from the scene; a delayed despawn fires only if none
  // happened since it was asked for.
  std::uint64_t departures_ = 0;
};

}  // namespace tw

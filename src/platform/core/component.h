#pragma once
// Component: behaviour attached to a GameObject, with the engine's lifecycle hooks.
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/core/ref.h"

namespace tw {

class GameObject;
class Transform;
class Engine;
class Scene;
class Collider2D;
struct Collision2D;
class Task;
class TaskHandle;
template <class C>
class ComponentType;

/// The physics callbacks that come every step of a contact, as bits: the physics world builds
/// those reports only for objects with a component that overrides the callback.
enum PhysicsHook : std::uint8_t {
  kHookTriggerStay = 1,
  kHookCollisionStay = 2,
  kAllPhysicsHooks = kHookTriggerStay | kHookCollisionStay,
};

/// Lifetime: owned by its GameObject; deleted at the end of the frame it is destroyed in.
class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  /// Switching a component off calls OnDisable (and stops its timed tasks); on again, OnEnable.
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }
  bool isDestroyed() const { return destroyPending_; }

  /// Starts a timed task owned by this component; it runs at once up to its first wait.
  TaskHandle StartTask(Task task);
  void StopTask(const TaskHandle& handle);
  void StopAllTasks();

  // Lifecycle hooks, in the engine's order.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics callbacks; both objects of a pair receive them.
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerStay2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}

  /// Type name as registered with the content loader, or empty.
  virtual std::string_view TypeName() const { return {}; }

  /// The PhysicsHook bits this component may answer. All of them unless its type is known
  /// where it was made (AddComponent<T>, a registered content type).
  std::uint8_t physicsHooks() const { return physicsHooks_; }
  /// The hooks type C overrides, itself or through a base. One it cannot see (a private
  /// override, an overload) counts as overridden: a report too many costs time, one too few
  /// would lose a callback.
  template <class C>
  static constexpr std::uint8_t PhysicsHooksOf() {
    std::uint8_t hooks = 0;
    if constexpr (requires { &C::OnTriggerStay2D; }) {
      if constexpr (!std::is_same_v<decltype(&C::OnTriggerStay2D), void (Component::*)(Collider2D&)>)
        hooks |= kHookTriggerStay;
    } else {
      hooks |= kHookTriggerStay;
    }
    if constexpr (requires { &C::OnCollisionStay2D; }) {
      if constexpr (!std::is_same_v<decltype(&C::OnCollisionStay2D), void (Component::*)(const Collision2D&)>)
        hooks |= kHookCollisionStay;
    } else {
      hooks |= kHookCollisionStay;
    }
    return hooks;
  }

 private:
  friend class GameObject;
  friend class Engine;
  template <class C>
  friend class ComponentType;
  // Awake once, then OnEnable unless disabled; the engine queues Start.
  void Activate();
  // OnDisable (and the end of its timed tasks) if OnEnable ran.
  void Deactivate();
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableNotified_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyPending_ = false;
  bool destroyed_ = false;  // OnDestroy has run
  std::uint8_t physicsHooks_ = kAllPhysicsHooks;
};

}  // namespace tw

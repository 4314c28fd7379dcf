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

/// The physics callbacks, as bits: the physics world builds a contact report only when a
/// component of an object it would go to overrides the callback.
enum PhysicsHook : std::uint8_t {
  kHookTriggerEnter = 1,
  kHookTriggerStay = 2,
  kHookTriggerExit = 4,
  kHookCollisionEnter = 8,
  kHookCollisionStay = 16,
  kHookCollisionExit = 32,
  kAllPhysicsHooks = 63,
};

/// The per-frame hooks, as bits: the engine calls only those a component's type overrides.
enum FrameHook : std::uint8_t {
  kHookFixedUpdate = 1,
  kHookUpdate = 2,
  kHookLateUpdate = 4,
  kAllFrameHooks = 7,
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
    using Trigger = void (Component::*)(Collider2D&);
    using Collision = void (Component::*)(const Collision2D&);
    std::uint8_t h = 0;
    if constexpr (requires { &C::OnTriggerEnter2D; }) h |= HookIf<decltype(&C::OnTriggerEnter2D), Trigger>(kHookTriggerEnter); else h |= kHookTriggerEnter;
    if constexpr (requires { &C::OnTriggerStay2D; }) h |= HookIf<decltype(&C::OnTriggerStay2D), Trigger>(kHookTriggerStay); else h |= kHookTriggerStay;
    if constexpr (requires { &C::OnTriggerExit2D; }) h |= HookIf<decltype(&C::OnTriggerExit2D), Trigger>(kHookTriggerExit); else h |= kHookTriggerExit;
    if constexpr (requires { &C::OnCollisionEnter2D; }) h |= HookIf<decltype(&C::OnCollisionEnter2D), Collision>(kHookCollisionEnter); else h |= kHookCollisionEnter;
    if constexpr (requires { &C::OnCollisionStay2D; }) h |= HookIf<decltype(&C::OnCollisionStay2D), Collision>(kHookCollisionStay); else h |= kHookCollisionStay;
    if constexpr (requires { &C::OnCollisionExit2D; }) h |= HookIf<decltype(&C::OnCollisionExit2D), Collision>(kHookCollisionExit); else h |= kHookCollisionExit;
    return h;
  }
  /// The same for the per-frame hooks. Most components override none of them, and each of
  /// three passes a frame would otherwise call every component's empty one.
  template <class C>
  static constexpr std::uint8_t FrameHooksOf() {
    using Hook = void (Component::*)();
    std::uint8_t h = 0;
    if constexpr (requires { &C::FixedUpdate; }) h |= HookIf<decltype(&C::FixedUpdate), Hook>(kHookFixedUpdate); else h |= kHookFixedUpdate;
    if constexpr (requires { &C::Update; }) h |= HookIf<decltype(&C::Update), Hook>(kHookUpdate); else h |= kHookUpdate;
    if constexpr (requires { &C::LateUpdate; }) h |= HookIf<decltype(&C::LateUpdate), Hook>(kHookLateUpdate); else h |= kHookLateUpdate;
    return h;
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
  std::uint8_t frameHooks_ = kAllFrameHooks;
  // The bit, unless the hook C names is still the one declared here.
  template <class Mine, class Base>
  static constexpr std::uint8_t HookIf(std::uint8_t bit) {
    return std::is_same_v<Mine, Base> ? 0 : bit;
  }
};

}  // namespace tw

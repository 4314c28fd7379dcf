#pragma once
// The two contracts of a survival level's objects: what the level starts and stops, and what
// kills the girl when it touches her.
#include <string_view>

#include "platform/content/field_traits.h"
#include "platform/core/component.h"
#include "platform/core/component_cast.h"
#include "platform/core/ref.h"

namespace tw {

class GameObject;
class Rigidbody2D;

/// Implemented beside Component by everything a survival level sets in motion. The level finds
/// it on each object of its list, so an implementation must be a component of that object.
class DynamicObject {
 public:
  virtual ~DynamicObject() = default;
  /// The level started: move.
  virtual void Active() = 0;
  /// The countdown ended: stop where you are.
  virtual void DeActive() = 0;
};

/// The first component of `o` that implements DynamicObject, or null.
DynamicObject* DynamicObjectOn(const GameObject& o);

/// The Rigidbody2D a moving piece of the scene needs beside it; a missing one is logged with the
/// object's path and the piece stays where it is.
Rigidbody2D* OwnBody(const Component& c);

/// Lifetime: a component; anything carrying one kills the girl on contact.
class EnemyOject : public Component {
 public:
  static constexpr const char* ClassName = "EnemyOject";
  /// Called on the enemy as it touches the girl (or a sniper), before she dies.
  virtual void OnHitCharacter() {}
  std::string_view TypeName() const override { return ClassName; }
};

/// A template's reference to an object's DynamicObject: {"ref": "./Rock"} finds the first
/// component of that object that implements it, and an object without one fails the load.
struct DynamicObjectRef {
  Ref<Component> component;
  DynamicObject* get() const { return ComponentCast<DynamicObject>(component.get()); }
};

template <>
struct FieldTraits<DynamicObjectRef> {
  using Stored = RefTarget;
  static constexpr bool kIsReference = true;
  static bool Accepts(const Component& c) { return ComponentCast<DynamicObject>(&c) != nullptr; }
  static RefTarget Parse(const ContentValue& v, const FieldContext& c) {
    return c.ResolveComponentRef(v, ComponentCheck{typeid(DynamicObject), &Accepts});
  }
  static DynamicObjectRef Resolve(const RefTarget& t, const InstanceLinks& links) {
    return {Ref<Component>(detail::LinkedComponent(t, links))};
  }
};

}  // namespace tw

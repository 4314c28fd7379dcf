#pragma once
// SceneInstance<T>: the "current manager" of a scene-owned component that, unlike a
// service, a new scene replaces with its own copy.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace tw {

/// Lifetime: a component of its scene. The latest copy to wake is the instance; a read
/// after it died gives null, never a dangling pointer.
template <class T>
class SceneInstance : public Component {
 public:
  static T* Instance() {
    T* t = instance.get();
    return t && !t->isDestroyed() ? t : nullptr;
  }
  static void SetInstance(T* manager) { instance = Ref<T>(manager); }

  // Set as early as creation, not only when the manager initialises at start, so start
  // hooks that run before the manager's already find it.
  void Awake() override { SetInstance(static_cast<T*>(this)); }

 private:
  inline static Ref<T> instance;
};

}  // namespace tw

#pragma once
// Provided<I>: how a lower layer reaches the one live implementation of an interface it owns,
// when that implementation lives in a layer above it (the in-game screen for the level
// lifecycle, the analytics service for its level reports).
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace tw {

/// Lifetime: the slot holds a weak reference to the providing component, so it reads null
/// once that component's object has died and never dangles. Main thread only.
template <class I>
class Provided {
 public:
  /// The provider, or null when nobody provides `I` (a test without screens, say).
  static I* Get() {
    Component* c = owner().get();
    return c && !c->isDestroyed() ? impl() : nullptr;
  }
  /// `provider` is both the component and the implementation; the newest one wins.
  template <class C>
  static void Set(C& provider) {
    owner() = Ref<Component>(static_cast<Component*>(&provider));
    impl() = static_cast<I*>(&provider);
  }
  /// Clears the slot only while `provider` holds it, so an old copy cannot clear a new one.
  template <class C>
  static void Clear(C& provider) {
    if (impl() == static_cast<I*>(&provider)) {
      owner() = Ref<Component>();
      impl() = nullptr;
    }
  }

 private:
  static Ref<Component>& owner() {
    static Ref<Component> o;
    return o;
  }
  static I*& impl() {
    static I* i = nullptr;
    return i;
  }
};

}  // namespace tw

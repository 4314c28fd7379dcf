#pragma once
// Singleton<T>: the base of the game's process-wide services (event bus, progress, ...).
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace tw {

/// Removes `copy`, a later copy of the service `first`: its whole object, unless that is
/// `first`'s own object, which holds other services too and so loses only the copy.
void RemoveServiceCopy(Component& first, Component& copy);

/// A service component of which the first live copy wins. It registers and runs OnInit
/// once from Awake, then moves its root object to the scene that survives scene loads;
/// a later copy destroys its own object at once and never initialises (a copy on the
/// registered one's own object removes only itself).
/// Lifetime: the registered copy lives until its engine is torn down (process end).
///
/// `Instance()` is a weak reference: it is never cleared, but it reads null once the
/// registered object has died (an engine torn down in a test), so a read never dangles.
/// Derived classes that override Awake must call Singleton<T>::Awake() first and return
/// early when `isRegistered()` is false.
template <class T>
class Singleton : public Component {
 public:
  /// The registered service, or null before registration (or after its engine died).
  static T* Instance() {
    T* t = instance.get();
    return t && !t->isDestroyed() ? t : nullptr;
  }
  static void SetInstance(T* service) { instance = Ref<T>(service); }

  /// The service's own one-time initialisation; runs once, during registration.
  virtual void OnInit() {}

  /// Whether this copy is the registered one (a duplicate is on its way out).
  bool isRegistered() const { return Instance() == this; }

  void Awake() override {
    if (T* first = Instance(); first && first != this) {
      RemoveServiceCopy(*first, *this);
      return;
    }
    // The surviving copy is this one: every earlier one is dead or never existed.
    instance = Ref<T>(static_cast<T*>(this));
    OnInit();
    GameObject* root = gameObject();
    while (root->parent()) root = root->parent();
    engine().DontDestroyOnLoad(root);
  }

 private:
  inline static Ref<T> instance;
};

}  // namespace tw

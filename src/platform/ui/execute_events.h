#pragma once
// Delivering one UI event to the components of an element, or of its nearest ancestor
// that handles it: a tap on a button's label clicks the button.
#include <vector>

#include "platform/core/game_object.h"

namespace tw::ui_events {

/// The components of `object` that implement H and are active and enabled now.
template <class H>
std::vector<Ref<Component>> Handlers(const GameObject* object) {
  std::vector<Ref<Component>> out;
  if (!object || object->isDestroyed() || !object->activeInHierarchy()) return out;
  for (const auto& c : object->components())
    if (ComponentCast<H>(c.get()) && c->isActiveAndEnabled() && !c->isDestroyed())
      out.emplace_back(c.get());
  return out;
}

template <class H>
bool CanHandle(const GameObject* object) {
  return !Handlers<H>(object).empty();
}

/// Calls `call(handler)` on every handler of `object`; false when it has none. A handler
/// that a previous one destroyed or switched off is skipped.
template <class H, class F>
bool Execute(GameObject* object, F&& call) {
  auto handlers = Handlers<H>(object);
  for (const Ref<Component>& ref : handlers) {
    Component* c = ref.get();
    if (!c || c->isDestroyed() || !c->isActiveAndEnabled()) continue;
    call(*ComponentCast<H>(c));
  }
  return !handlers.empty();
}

/// The object itself or its nearest ancestor that handles H; null if none does.
template <class H>
GameObject* GetEventHandler(GameObject* object) {
  for (GameObject* o = object; o; o = o->parent())
    if (CanHandle<H>(o)) return o;
  return nullptr;
}

/// Delivers to the nearest handler up the hierarchy; returns the object that took it.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* object, F&& call) {
  GameObject* target = GetEventHandler<H>(object);
  if (target) Execute<H>(target, call);
  return target;
}

}  // namespace tw::ui_events

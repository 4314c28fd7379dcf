/*
 * Keeps callbacks in the order added; a dead owner and no owner both read as null, so the bound
 * flag tells them apart and ownerless listeners survive the purge.
 */
#include "platform/ui/ui_event.h"

#include <algorithm>

namespace tw {

void UiEvent::Add(Object* owner, std::string key, std::function<void()> call) {
  if (!call) return;
  listeners_.push_back({Ref<Object>(owner), owner != nullptr, std::move(key), std::move(call)});
}

bool UiEvent::Remove(const Object* target, const std::string& key) {
  // Takes off the first match alone, so a pair added twice needs two calls.
  auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Listener& l) {
    return l.bound && l.owner.get() == target && l.key == key;
  });
  if (it == listeners_.end()) return false;
  listeners_.erase(it);
  return true;
}

void UiEvent::RemoveListeners(const Object* owner) {
  std::erase_if(listeners_, [&](const Listener& l) { return l.bound && l.owner.get() == owner; });
}

void UiEvent::Invoke() {
  std::erase_if(listeners_, [](const Listener& l) { return l.bound && !l.owner; });
  // A snapshot: a listener may clear this event (a popup rewiring its buttons).
  const auto snapshot = listeners_;
  for (const Listener& l : snapshot) {
    if (l.bound && !l.owner) continue;  // destroyed by an earlier listener
    l.call();
  }
}

int UiEvent::listenerCount() const {
  // Dead listeners stay in the list until the next Invoke, so the list's size could be too high.
  return static_cast<int>(std::count_if(listeners_.begin(), listeners_.end(),
                                        [](const Listener& l) { return !l.bound || l.owner; }));
}

}  // namespace tw

/*
 * Keeps listeners in one list and calls those of the raised kind. The pause or focus state is set
 * before the calls, so a listener that queries it sees the new value.
 */
#include "platform/os/app_lifecycle.h"

#include <algorithm>

namespace tw {

int AppLifecycle::Add(Kind kind, Listener listener, Object* owner) {
  const int id = nextId_++;
  // The flag tells a listener that never had an owner from one whose owner has gone.
  entries_.push_back({id, kind, std::move(listener), owner != nullptr, Ref<Object>(owner)});
  return id;
}

void AppLifecycle::Remove(int id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void AppLifecycle::RaisePause(bool paused) {
  paused_ = paused;
  Raise(Kind::Pause, paused);
}

void AppLifecycle::RaiseFocus(bool focused) {
  focused_ = focused;
  Raise(Kind::Focus, focused);
}

void AppLifecycle::RaiseQuit() { Raise(Kind::Quit, true); }

void AppLifecycle::Raise(Kind kind, bool value) {
  std::erase_if(entries_, [](const Entry& e) { return e.owned && e.owner.expired(); });
  // A listener may add or remove listeners: call a snapshot, skipping any removed meanwhile.
  std::vector<int> ids;
  for (const Entry& e : entries_)
    if (e.kind == kind) ids.push_back(e.id);
  for (int id : ids) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end() || (it->owned && it->owner.expired())) continue;
    // Called through a copy, since a listener that adds or removes entries may move or destroy the
    // stored one while it runs.
    Listener call = it->listener;
    call(value);
  }
}

}  // namespace tw

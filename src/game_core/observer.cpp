/*
 * Listeners are kept per key in the order they registered, and an event reaches them by one of two
 * paths. An immediate one goes straight to InvokeEvent, while the others wait in a queue that
 * Update drains through OnUpdate. Both paths end in InvokeEvent, so dead listeners are handled in
 * one place.
 */
#include "game_core/observer.h"

#include <algorithm>

namespace tw {

void Observer::OnInit() {
  dicListeners.clear();
  queueEvents.clear();
  updateFrame = 0;
}

void Observer::AddListener(std::string_view eventKey, EventCallback eventCallback) {
  auto it = dicListeners.find(eventKey);
  // The map's transparent comparison lets the find use the view as it is; a string is built only
  // for a key's first listener.
  if (it == dicListeners.end()) it = dicListeners.emplace(std::string(eventKey), std::vector<EventCallback>{}).first;
  it->second.push_back(std::move(eventCallback));
}

void Observer::RemoveListener(std::string_view eventKey, const EventCallback& eventCallback) {
  auto it = dicListeners.find(eventKey);
  if (it == dicListeners.end()) return;
  auto& list = it->second;
  // A multicast removal takes the most recent matching registration.
  for (auto r = list.rbegin(); r != list.rend(); ++r) {
    if (r->SameAs(eventCallback)) {
      // base() of a reverse iterator points one past its element, hence the extra step: for a
      // match at index 1, r.base() is index 2 and next(r).base() is index 1.
      list.erase(std::next(r).base());
      return;
    }
  }
}

void Observer::InvokeEvent(std::string_view eventKey, const EventParam& eventParam) {
  auto it = dicListeners.find(eventKey);
  if (it == dicListeners.end() || it->second.empty()) return;
  // A snapshot, so that listeners may add or remove listeners (themselves too) while called.
  const std::vector<EventCallback> snapshot = it->second;
  bool sawDead = false;
  for (const EventCallback& cb : snapshot) {
    if (!cb.alive()) {
      sawDead = true;
      continue;
    }
    cb(eventParam);
  }
  if (!sawDead) return;
  // Look the entry up again: a listener may have changed the map.
  it = dicListeners.find(eventKey);
  if (it != dicListeners.end()) std::erase_if(it->second, [](const EventCallback& cb) { return !cb.alive(); });
}

void Observer::NotifyEvent(std::string_view eventKey, EventParam eventParam, NotifyEventOptions eventOptions) {
  if (eventOptions == NotifyEventOptions::Immediate) {
    InvokeEvent(eventKey, eventParam);
    return;
  }
  NotifyEventData data;
  data.eventKey = std::string(eventKey);
  data.eventParam = std::move(eventParam);
  data.eventOptions = eventOptions;
  data.eventUpdateFrame = updateFrame;
  queueEvents.push_back(std::move(data));
}

void Observer::OnUpdate(float deltaTime) {
  ++updateFrame;
  // Fixing the count first keeps events pushed during the loop out of this step. The empty test is
  // still needed, because a listener may call OnInit and clear the queue.
  const std::size_t n = queueEvents.size();
  for (std::size_t i = 0; i < n && !queueEvents.empty(); ++i) {
    NotifyEventData data = std::move(queueEvents.front());
    queueEvents.pop_front();
    if (data.eventOptions == NotifyEventOptions::After_Second) {
      // Starting from 1.0 with a deltaTime of 0.25, the event is put back three times and
      // delivered on the fourth step, when exactly 0 is left.
      data.eventUpdateDuration -= deltaTime;
      if (data.eventUpdateDuration > 0) {
        queueEvents.push_back(std::move(data));
        continue;
      }
    }
    InvokeEvent(data.eventKey, data.eventParam);
  }
}

std::size_t Observer::ListenerCount(std::string_view eventKey) const {
  auto it = dicListeners.find(eventKey);
  return it == dicListeners.end() ? 0 : it->second.size();
}

void Observer::Update() {
  if (isRegistered()) OnUpdate(engine().time().deltaTime);
}

}  // namespace tw

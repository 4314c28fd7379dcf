#pragma once
// Observer: the event bus through which parts of the game that must not know each other
// talk by string keys (EventsKey).
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game_core/event_callback.h"
#include "game_core/singleton.h"

namespace tw {

enum class NotifyEventOptions { Immediate = 0, Next_Update = 1, After_Second = 2 };

/// One queued event.
struct NotifyEventData {
  std::string eventKey;
  EventParam eventParam;
  NotifyEventOptions eventOptions = NotifyEventOptions::Next_Update;
  int eventUpdateFrame = 0;
  /// Seconds left before an After_Second event is delivered.
  float eventUpdateDuration = 1.0f;
};

/// Lifetime: a Singleton service; main thread only.
class Observer : public Singleton<Observer> {
 public:
  static constexpr const char* ClassName = "Observer";

  void OnInit() override;
  /// Adds one registration; the same callback added twice is called twice.
  void AddListener(std::string_view eventKey, EventCallback eventCallback);
  /// Removes one registration with the same (target, method); nothing if there is none.
  void RemoveListener(std::string_view eventKey, const EventCallback& eventCallback);
  /// Calls every live listener of the key now, in the order they were added. Listeners
  /// added or removed meanwhile take effect from the next event; listeners whose object
  /// has been destroyed are skipped and dropped. A listener's exception ends the delivery
  /// and reaches the raiser.
  void InvokeEvent(std::string_view eventKey, const EventParam& eventParam = {});
  /// Queues an event for the per-frame step. Immediate delivers at once instead.
  void NotifyEvent(std::string_view eventKey, EventParam eventParam, NotifyEventOptions eventOptions);
  /// The per-frame step: delivers due queued events; those queued meanwhile wait a frame.
  void OnUpdate(float deltaTime);

  /// Live registrations of the key (dead ones not yet dropped count too).
  std::size_t ListenerCount(std::string_view eventKey) const;
  std::size_t QueuedCount() const { return queueEvents.size(); }
  int UpdateFrame() const { return updateFrame; }

  void Update() override;
  std::string_view TypeName() const override { return ClassName; }

 private:
  std::map<std::string, std::vector<EventCallback>, std::less<>> dicListeners;
  std::deque<NotifyEventData> queueEvents;
  int updateFrame = 0;
};

}  // namespace tw

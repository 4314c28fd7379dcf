#pragma once
// GameUltility: a delayed call and the levels' standard feedback pops.
#include <functional>

#include "platform/tasks/task.h"
#include "platform/tween/tween.h"

namespace tw {

class Component;
class Transform;

class GameUltility {
 public:
  /// The pop grows to this scale and comes back.
  static constexpr float kPopScale = 1.2f;
  /// Seconds of each half of the win and wrong pulses.
  static constexpr float kPopHalf = 0.5f;
  /// Seconds of each half of the drag-and-drop levels' quick wrong pulse.
  static constexpr float kQuickPopHalf = 0.2f;

  /// Calls `callback` after `waitTime` seconds of scaled time, on a task of `owner`; the
  /// call is dropped if the owner stops its tasks or dies first. A null owner logs an
  /// error and calls nothing.
  static TaskHandle DelayCall(Component* owner, float waitTime, std::function<void()> callback);

  /// The win pulse: blocks the in-game buttons ("BLOCK_CLICK" with false), shows the
  /// target at scale 1, pops it and calls `onComplete` 1 s later. A target that dies on
  /// the way takes the callback with it. A null target logs an error and does nothing.
  static Sequence DoScaleYoyo(Transform* target, std::function<void()> onComplete);
  /// The wrong pulse: the same pop, leaving the in-game buttons alone.
  static Sequence DoScaleYoyo2(Transform* target, std::function<void()> onComplete);
  /// The drag-and-drop levels' quick wrong pulse: shows the mark and pops it from the scale
  /// it has, `halfDuration` each way, without stopping its other tweens.
  static Sequence DoQuickScaleYoyo(Transform* target, std::function<void()> onComplete,
                                   float halfDuration = kQuickPopHalf);

  /// The pop itself: one in-quad scale tween to kPopScale and back, in a sequence bound
  /// to the target that calls `onComplete` when it ends.
  static Sequence Pop(Transform* target, float halfDuration, std::function<void()> onComplete);

 private:
  static Sequence Pulse(const char* what, Transform* target, bool blockClicks,
                        std::function<void()> onComplete);
};

}  // namespace tw

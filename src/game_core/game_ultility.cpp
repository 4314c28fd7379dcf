/*
 * Runs callbacks after a delay on a component's task and plays scale pops on a transform. The win
 * and wrong pulses go through Pulse, which prepares the mark, while the quick pulse only activates
 * it; all of them end in Pop, which builds the sequence. Each entry point tests its owner or
 * target first and, when that is null or destroyed, logs an error and returns an empty handle, so
 * the callback is not run in that case.
 */
#include "game_core/game_ultility.h"

#include "game_core/events_key.h"
#include "game_core/observer.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/tween/tweens.h"

namespace tw {

namespace {

// The callback is taken by value so that the coroutine frame owns it during the wait; a reference
// would dangle once DelayCall has returned.
Task WaitThenCall(float waitTime, std::function<void()> callback) {
  co_await WaitSeconds{waitTime};
  if (callback) callback();
}

}  // namespace

TaskHandle GameUltility::DelayCall(Component* owner, float waitTime, std::function<void()> callback) {
  if (!owner || owner->isDestroyed()) {
    log::Error("GameUltility.DelayCall: no live owner to run the wait on");
    return {};
  }
  return owner->StartTask(WaitThenCall(waitTime, std::move(callback)));
}

Sequence GameUltility::Pop(Transform* target, float halfDuration, std::function<void()> onComplete) {
  if (!target || target->isDestroyed()) {
    log::Error("GameUltility.Pop: the object to pop is missing");
    return {};
  }
  // Two Yoyo loops make one trip out and one back, so the whole pop lasts twice halfDuration: with
  // 0.5 the scale reaches 1.2 at 0.5 s and is back where it began at 1 s.
  Tween grow = Tweens::Scale(target, Vec3{kPopScale, kPopScale, kPopScale}, halfDuration)
                   .SetEase(Ease::InQuad)
                   .SetLoops(2, LoopType::Yoyo);
  // Tagging the sequence with the target is what lets the Kill by target in Pulse reach a pop that
  // is still running.
  Sequence pop = Tweens::NewSequence(target->engine()).Append(grow).SetTarget(target);
  if (onComplete) pop.OnComplete(std::move(onComplete));
  return pop;
}

Sequence GameUltility::Pulse(const char* what, Transform* target, bool blockClicks,
                             std::function<void()> onComplete) {
  if (!target || target->isDestroyed()) {
    log::Error("GameUltility.{}: the mark to pulse is missing", what);
    return {};
  }
  // A missing bus is only logged: the pulse still plays and the callback is still attached.
  if (blockClicks) {
    if (Observer* bus = Observer::Instance())
      bus->InvokeEvent(EventsKey::BLOCK_CLICK, false);
    else
      log::Error("GameUltility.{}: no event bus to block the in-game buttons on", what);
  }
  target->gameObject()->SetActive(true);
  // A pulse still running from an earlier answer must not leave the mark half grown.
  Tweens::Of(target->engine()).Kill(target);
  // Pop returns to the scale it starts from, so after killing a pulse at 1.1 the mark would settle
  // at 1.1 without this reset.
  target->SetLocalScale({1, 1, 1});
  return Pop(target, kPopHalf, std::move(onComplete));
}

Sequence GameUltility::DoScaleYoyo(Transform* target, std::function<void()> onComplete) {
  return Pulse("DoScaleYoyo", target, true, std::move(onComplete));
}

Sequence GameUltility::DoScaleYoyo2(Transform* target, std::function<void()> onComplete) {
  return Pulse("DoScaleYoyo2", target, false, std::move(onComplete));
}

Sequence GameUltility::DoQuickScaleYoyo(Transform* target, std::function<void()> onComplete,
                                        float halfDuration) {
  if (!target || target->isDestroyed()) {
    log::Error("GameUltility.DoQuickScaleYoyo: the mark to pulse is missing");
    return {};
  }
  target->gameObject()->SetActive(true);
  return Pop(target, halfDuration, std::move(onComplete));
}

}  // namespace tw

/*
 * Each press replaces the timer, and lifting or leaving cancels it, so the hook runs only after an
 * unbroken wait.
 */
#include "levels/dragdrop/press_and_hold_base.h"

namespace tw {

void PressAndHoldBase::OnPointerDown(PointerEventData&) {
  I_StopCoroutine();
  currCoroutine = StartTask(I_HoldTimer());
}

void PressAndHoldBase::OnPointerExit(PointerEventData&) { I_StopCoroutine(); }

void PressAndHoldBase::OnPointerUp(PointerEventData&) { I_StopCoroutine(); }

void PressAndHoldBase::I_StopCoroutine() {
  if (currCoroutine.running()) StopTask(currCoroutine);
  currCoroutine = {};
}

Task PressAndHoldBase::I_HoldTimer() {
  co_await WaitSeconds{timeOffset};
  // Cleared first, so the hook can start or stop a timer afresh.
  currCoroutine = {};
  I_StartHoldTimer();
}

}  // namespace tw

/*
 * Moves an item with the pointer and settles what happens after its release. A target claims the
 * item by clearing `isCanDrag`; the end of a drag and the delayed rejection read that flag and
 * send home only an item still unlocked. Starting a drag turns the item's raycast blocking off and
 * `isDragging` on, and EndDragging undoes both, so each way of ending a drag has to go through it.
 */
#include "levels/dragdrop/drag_and_drop_base.h"

#include "game_core/game_ultility.h"
#include "levels/level_play.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"

namespace tw {

void DragAndDropBase::Awake() {
  if (!rectTransform) rectTransform = gameObject()->rectTransform();
  if (!canvasGroup) canvasGroup = gameObject()->GetComponent<CanvasGroup>();
  if (RectTransform* rt = rectTransform.get()) {
    // Home is where the item stands now; moving it later does not change where BackToStart puts
    // it.
    const Vec2 p = rt->anchoredPosition();
    cacheStartPos = {p.x, p.y, 0};
  } else {
    log::Error("{} on '{}': the item is not a UI object (no rect transform)", TypeName(), gameObject()->name());
  }
}

void DragAndDropBase::OnPointerDown(PointerEventData&) {}

void DragAndDropBase::OnBeginDrag(PointerEventData&) {
  // So the drop and the pointer reach what lies beneath the item.
  if (CanvasGroup* group = canvasGroup.get()) group->SetBlocksRaycasts(false);
  isDragging = true;
}

void DragAndDropBase::OnDrag(PointerEventData& eventData) {
  if (isCanDrag) MoveBy(CanvasDelta(eventData));
}

Vec2 DragAndDropBase::CanvasDelta(const PointerEventData& eventData) const {
  Canvas* canvas = LevelPlay::LevelCanvas();
  if (!canvas) {
    log::Error("{} on '{}': no level canvas to turn the finger's motion into canvas units", TypeName(),
               gameObject()->name());
    return {};
  }
  const float scale = canvas->scaleFactor();
  // Event motion is divided by the canvas scale to get anchored units: at scale 2 a delta of 10
  // moves the item by 5. A scale of zero or less yields no motion instead of a division by zero.
  return scale > 0 ? eventData.delta / scale : Vec2{};
}

void DragAndDropBase::MoveBy(Vec2 canvasDelta) {
  if (RectTransform* rt = rectTransform.get()) rt->SetAnchoredPosition(rt->anchoredPosition() + canvasDelta);
}

void DragAndDropBase::OnEndDrag(PointerEventData& eventData) {
  if (DropCanceled(eventData)) return;
  EndDragging();
  if (isCanDrag) BackToStart();
}

bool DragAndDropBase::DropCanceled(const PointerEventData& eventData) {
  if (!eventData.canceled) return false;
  // The finger was taken away, not lifted (a video took the screen): nothing was dropped,
  // so the item goes home before a target can take it where it was let go.
  EndDragging();
  if (isCanDrag) BackToStart();
  return true;
}

void DragAndDropBase::EndDragging() {
  if (CanvasGroup* group = canvasGroup.get()) group->SetBlocksRaycasts(true);
  // DropHandleBase::ReleasedItem passes over an item while this is set, so clearing it is what
  // lets a target take the item.
  isDragging = false;
}

void DragAndDropBase::BackToStart() {
  if (RectTransform* rt = rectTransform.get()) rt->SetAnchoredPosition({cacheStartPos.x, cacheStartPos.y});
}

void DragAndDropBase::RejectUnlessTaken(float delay, Ref<GameObject> mark, bool backHome) {
  StartTask(I_WaitThenReject(delay, std::move(mark), backHome, true));
}

void DragAndDropBase::ReturnUnlessTaken(float delay) { StartTask(I_WaitThenReject(delay, {}, true, false)); }

Task DragAndDropBase::I_WaitThenReject(float delay, Ref<GameObject> mark, bool backHome, bool showMark) {
  co_await WaitSeconds{delay};
  if (!isCanDrag) co_return;  // a target took the item during the wait
  // The quiet variant from ReturnUnlessTaken: the item goes home with no sound and no pulse.
  if (!showMark) {
    BackToStart();
    co_return;
  }
  // The pulse ends after this coroutine has finished, so its callback keeps references to the item
  // and the mark and tests each one; either may have died with the level by then.
  Ref<DragAndDropBase> self(this);
  QuickWrongPulse(mark.get(), [self, mark, backHome] {
    if (GameObject* m = mark.get()) m->SetActive(false);
    if (DragAndDropBase* item = self.get(); item && backHome) item->BackToStart();
  });
}

void WrongPulseAndHide(const Ref<GameObject>& mark) {
  // Played before the mark is checked, so a wrong answer is heard even when there is nothing to
  // show.
  LevelPlay::PlaySound(AudioType::CLICK_WRONG);
  GameObject* m = mark.get();
  if (!m) {
    log::Error("WrongPulseAndHide: the wrong mark is missing");
    return;
  }
  LevelPlay::WrongPulse(m->transform(), [mark] {
    if (GameObject* shown = mark.get()) shown->SetActive(false);
  });
}

void QuickWrongPulse(GameObject* mark, std::function<void()> onComplete, float halfDuration) {
  LevelPlay::PlaySound(AudioType::CLICK_WRONG);
  if (!mark || mark->isDestroyed()) {
    // Without its mark the item must still go home, or it would stay where it was let go.
    log::Error("QuickWrongPulse: the wrong mark is missing");
    // Runs inside this call rather than after a pulse, so a callback must not count on a delay.
    if (onComplete) onComplete();
    return;
  }
  GameUltility::DoQuickScaleYoyo(mark->transform(), std::move(onComplete), halfDuration);
}

}  // namespace tw

/*
 * Gives drop targets their shared reactions: passing on a drop, sounding a right answer, starting
 * the win pulse and placing the item.
 */
#include "levels/dragdrop/drop_handle_base.h"

#include "levels/dragdrop/drag_and_drop_base.h"
#include "levels/level_play.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"

namespace tw {

void DropHandleBase::OnDrop(PointerEventData& eventData) {
  if (eventData.pointerDrag)
    OnCheckCompletedHandle(eventData);
  else
    log::Error("Can not HANDLE OnDrop");
}

void DropHandleBase::OnCompletedLevelHandle() {
  LevelPlay::PlaySound(AudioType::CLICK_RIGHT);
}

void WinningDropHandle::OnCompletedLevelHandle() {
  DropHandleBase::OnCompletedLevelHandle();
  StartWinPulse();
}

void DropHandleBase::StartWinPulse() { LevelPlay::WinPulse(*this); }

void DropHandleBase::SnapHere(DragAndDropBase& item) const {
  RectTransform* own = gameObject()->rectTransform();
  // The anchored position is copied without conversion, so the two line up only when they share a
  // parent frame and anchors.
  if (RectTransform* rt = item.rectTransform.get(); rt && own) rt->SetAnchoredPosition(own->anchoredPosition());
}

void DropHandleBase::TurnBy(DragAndDropBase& item, float degrees) {
  Transform* t = item.transform();
  // The turn is added to the present rotation: an item at 30 degrees about z turned by -90 ends at
  // -60.
  t->SetLocalRotation(t->localRotation() * Quat::Euler(0, 0, degrees));
}

}  // namespace tw

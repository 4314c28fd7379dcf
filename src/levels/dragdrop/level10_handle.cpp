/*
 * Accepts a drop in OnTriggerStay2D only when ReleasedItem yields an item tagged MaskRange, then
 * moves and locks that item and hands over to OnCompletedLevelHandle for the solved picture and
 * the win pulse.
 */
#include "levels/dragdrop/level10_handle.h"

#include "levels/dragdrop/drag_drop_components.h"
#include "levels/dragdrop/level10_item_drag_and_drop.h"
#include "levels/dragdrop/scene_swap.h"
#include "levels/level_registry.h"
#include "platform/core/transform.h"

namespace tw {

namespace {

const RegisterLevel kRegistered{[](ComponentRegistry& r) {
  DropHandleType<Level10Handle>(r)
      .Required("objectsHideGO", &Level10Handle::objectsHideGO)
      .Required("anchor", &Level10Handle::anchor);
}};

}  // namespace

void Level10Handle::OnTriggerStay2D(Collider2D& other) {
  Level10ItemDragAndDrop* item = ReleasedItem<Level10ItemDragAndDrop>(other);
  if (!item || item->type != AnswerType::MaskRange) return;
  // The move needs both the item's rectTransform and `anchor`; if either is empty the item stays
  // where it is, yet the level is still won.
  if (RectTransform* rt = item->rectTransform.get())
    if (RectTransform* at = anchor.get()) rt->SetAnchoredPosition(at->anchoredPosition());
  item->isCanDrag = false;
  isDone = true;
  OnCompletedLevelHandle();
}

void Level10Handle::OnCompletedLevelHandle() {
  DropHandleBase::OnCompletedLevelHandle();
  ShowSolved(objectsHideGO.get());
  StartWinPulse();
}

}  // namespace tw

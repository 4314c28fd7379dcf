/*
 * Takes the first released item that touches the target, moves it away, swaps the sad picture for
 * the happy one and completes the level.
 */
#include "levels/dragdrop/level7_handle.h"

#include "levels/dragdrop/drag_drop_components.h"
#include "levels/dragdrop/level7_item_drag_and_drop.h"
#include "levels/dragdrop/scene_swap.h"
#include "levels/level_registry.h"
#include "platform/core/transform.h"

namespace tw {

namespace {

const RegisterLevel kRegistered{[](ComponentRegistry& r) {
  DropHandleType<Level7Handle>(r)
      .Required("sadManGO", &Level7Handle::sadManGO)
      .Required("hpManGO", &Level7Handle::hpManGO);
}};

}  // namespace

void Level7Handle::OnTriggerStay2D(Collider2D& other) {
  Level7ItemDragAndDrop* item = ReleasedItem<Level7ItemDragAndDrop>(other);
  if (!item) return;
  isDone = true;
  if (RectTransform* rt = item->rectTransform.get()) rt->SetAnchoredPosition(kOutOfSight);
  // The item is only moved, not deactivated, so dragging is switched off as well.
  item->isCanDrag = false;
  HideSolved(sadManGO.get());
  ShowSolved(hpManGO.get());
  OnCompletedLevelHandle();
}

}  // namespace tw

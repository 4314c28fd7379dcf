/*
 * Ends level 1 from a trigger callback that does nothing until ReleasedItem yields an item.
 */
#include "levels/dragdrop/level1_handle.h"

#include "levels/dragdrop/drag_and_drop_base.h"
#include "levels/dragdrop/drag_drop_components.h"
#include "levels/level_registry.h"

namespace tw {

namespace {

const RegisterLevel kRegistered{[](ComponentRegistry& r) { DropHandleType<Level1Handle>(r); }};

}  // namespace

void Level1Handle::OnTriggerStay2D(Collider2D& other) {
  DragAndDropBase* item = ReleasedItem<DragAndDropBase>(other);
  if (!item) return;
  isDone = true;
  SnapHere(*item);
  // Locked in place so the player can't drag it out again.
  item->isCanDrag = false;
  OnCompletedLevelHandle();
}

}  // namespace tw

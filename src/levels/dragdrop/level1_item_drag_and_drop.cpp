#include "levels/dragdrop/level1_item_drag_and_drop.h"

namespace tw {

void Level1ItemDragAndDrop::OnEndDrag(PointerEventData& eventData) {
  if (DropCanceled(eventData)) return;
  EndDragging();
  RejectUnlessTaken(kRejectDelay, wrongGO, true);
}

}  // namespace tw

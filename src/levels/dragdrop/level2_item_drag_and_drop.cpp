#include "levels/dragdrop/level2_item_drag_and_drop.h"

namespace tw {

void Level2ItemDragAndDrop::OnEndDrag(PointerEventData& eventData) {
  if (!DropCanceled(eventData)) EndDragging();
}

}  // namespace tw

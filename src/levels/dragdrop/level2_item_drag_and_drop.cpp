#include "levels/dragdrop/level2_item_drag_and_drop.h"

#include "levels/dragdrop/drag_drop_components.h"
#include "levels/level_registry.h"

namespace tw {

namespace {

// "type" names the component itself in content, so the item's tag is written "answerType".
const RegisterLevel kRegistered{[](ComponentRegistry& r) {
  DragItemType<Level2ItemDragAndDrop>(r).Field("answerType", &Level2ItemDragAndDrop::type);
}};

}  // namespace

void Level2ItemDragAndDrop::OnEndDrag(PointerEventData& eventData) {
  if (!DropCanceled(eventData)) EndDragging();
}

}  // namespace tw

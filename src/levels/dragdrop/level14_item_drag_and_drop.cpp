#include "levels/dragdrop/level14_item_drag_and_drop.h"

#include "levels/dragdrop/drag_drop_components.h"
#include "levels/level_registry.h"

namespace tw {

namespace {

// "type" names the component itself in content, so the item's tag is written "answerType".
const RegisterLevel kRegistered{[](ComponentRegistry& r) {
  DragItemType<Level14ItemDragAndDrop>(r)
      .Field("answerType", &Level14ItemDragAndDrop::type)
      .Field("isDone", &Level14ItemDragAndDrop::isDone);
}};

}  // namespace

void Level14ItemDragAndDrop::OnEndDrag(PointerEventData&) { EndDragging(); }

}  // namespace tw

#include "levels/dragdrop/level21_item_drag_and_drop.h"

#include "levels/dragdrop/drag_drop_components.h"
#include "levels/level_registry.h"

namespace tw {

namespace {

// "type" names the component itself in content, so the item's tag is written "answerType".
const RegisterLevel kRegistered{[](ComponentRegistry& r) {
  DragItemType<Level21ItemDragAndDrop>(r)
      .Required("wrongGO", &Level21ItemDragAndDrop::wrongGO)
      .Field("answerType", &Level21ItemDragAndDrop::type);
}};

}  // namespace

}  // namespace tw

#include "levels/dragdrop/level10_item_drag_and_drop.h"

#include "levels/dragdrop/drag_drop_components.h"
#include "levels/level_registry.h"

namespace tw {

namespace {

// "type" names the component itself in content, so the item's tag is written "answerType".
const RegisterLevel kRegistered{[](ComponentRegistry& r) {
  DragItemType<Level10ItemDragAndDrop>(r)
      .Required("wrongGO", &Level10ItemDragAndDrop::wrongGO)
      .Field("answerType", &Level10ItemDragAndDrop::type);
}};

}  // namespace

}  // namespace tw

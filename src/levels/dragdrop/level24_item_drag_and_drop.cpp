#include "levels/dragdrop/level24_item_drag_and_drop.h"

#include "levels/dragdrop/drag_drop_components.h"
#include "levels/level_registry.h"

namespace tw {

namespace {

// "type" names the component itself in content, so the item's tag is written "answerType".
const RegisterLevel kRegistered{[](ComponentRegistry& r) {
  DragItemType<Level24ItemDragAndDrop>(r)
      .Required("incorrectGO", &Level24ItemDragAndDrop::wrongGO)
      .Field("answerType", &Level24ItemDragAndDrop::type);
}};

}  // namespace

}  // namespace tw

/*
 * Registers the item type; content calls the wrong mark `incorrectGO`, while the member it fills
 * is `wrongGO`.
 */
#include "levels/dragdrop/level9_item_drag_and_drop.h"

#include "levels/dragdrop/drag_drop_components.h"
#include "levels/level_registry.h"

namespace tw {

namespace {

const RegisterLevel kRegistered{[](ComponentRegistry& r) {
  DragItemType<Level9ItemDragAndDrop>(r).Required("incorrectGO", &Level9ItemDragAndDrop::wrongGO);
}};

}  // namespace

}  // namespace tw

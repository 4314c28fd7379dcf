/*
 * Registers the level 13 item, whose inherited wrongGO field is filled from the content key
 * "incorrectGO".
 */
#include "levels/dragdrop/level13_item_drag_and_drop.h"

#include "levels/dragdrop/drag_drop_components.h"
#include "levels/level_registry.h"

namespace tw {

namespace {

const RegisterLevel kRegistered{[](ComponentRegistry& r) {
  DragItemType<Level13ItemDragAndDrop>(r).Required("incorrectGO", &Level13ItemDragAndDrop::wrongGO);
}};

}  // namespace

}  // namespace tw

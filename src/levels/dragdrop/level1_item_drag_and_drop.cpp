/*
 * Registers level 1's draggable item and its wrongGO reference; the item's behaviour comes from
 * its WrongMarkItem base.
 */
#include "levels/dragdrop/level1_item_drag_and_drop.h"

#include "levels/dragdrop/drag_drop_components.h"
#include "levels/level_registry.h"

namespace tw {

namespace {

const RegisterLevel kRegistered{[](ComponentRegistry& r) {
  DragItemType<Level1ItemDragAndDrop>(r).Required("wrongGO", &Level1ItemDragAndDrop::wrongGO);
}};

}  // namespace

}  // namespace tw

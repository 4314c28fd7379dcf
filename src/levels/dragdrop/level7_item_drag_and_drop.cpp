/*
 * Registers the item type with `wrongGO` as a required field; its drag behaviour comes from
 * WrongMarkItem.
 */
#include "levels/dragdrop/level7_item_drag_and_drop.h"

#include "levels/dragdrop/drag_drop_components.h"
#include "levels/level_registry.h"

namespace tw {

namespace {

const RegisterLevel kRegistered{[](ComponentRegistry& r) {
  DragItemType<Level7ItemDragAndDrop>(r).Required("wrongGO", &Level7ItemDragAndDrop::wrongGO);
}};

}  // namespace

}  // namespace tw

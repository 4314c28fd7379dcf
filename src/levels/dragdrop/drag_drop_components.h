#pragma once
// How the drag-and-drop family registers its types with the content loader. A level adds its
// own item and target beside their classes (see levels/level_registry.h):
//
//   const RegisterLevel kRegistered{[](ComponentRegistry& r) {
//     DragItemType<Level1ItemDragAndDrop>(r).Required("wrongGO", &Level1ItemDragAndDrop::wrongGO);
//   }};
#include "platform/content/component_type.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas_group.h"

namespace tw {

/// A draggable item's type. Every item names its own rect transform and canvas group, so an
/// item built without them fails when its level loads instead of when the player first drags it.
template <class Item>
ComponentType<Item> DragItemType(ComponentRegistry& registry) {
  ComponentType<Item> type(registry, Item::ClassName);
  type.Required("rectTransform", &Item::rectTransform)
      .Required("canvasGroup", &Item::canvasGroup)
      .Field("isCanDrag", &Item::isCanDrag);
  return type;
}

/// A colour-fill brush's type: its paint picture and wrong mark, and what it has loaded.
template <class Brush>
ComponentType<Brush> PaintBrushType(ComponentRegistry& registry) {
  ComponentType<Brush> type = DragItemType<Brush>(registry);
  type.Required("image", &Brush::image)
      .Required("wrongGO", &Brush::wrongGO)
      .Field("currentColor", &Brush::currentColor)
      .Field("isCheck", &Brush::isCheck);
  return type;
}

/// A drop target's type.
template <class Handle>
ComponentType<Handle> DropHandleType(ComponentRegistry& registry) {
  ComponentType<Handle> type(registry, Handle::ClassName);
  type.Field("isDone", &Handle::isDone);
  return type;
}

}  // namespace tw

#include "levels/dragdrop/drag_drop_components.h"

#include "levels/dragdrop/answer_type.h"
#include "levels/dragdrop/drag_and_drop_base.h"
#include "levels/dragdrop/drop_handle_base.h"
#include "levels/dragdrop/level1_handle.h"
#include "levels/dragdrop/level1_item_drag_and_drop.h"
#include "levels/dragdrop/level2_handle.h"
#include "levels/dragdrop/level2_item_drag_and_drop.h"
#include "levels/dragdrop/press_and_hold_base.h"
#include "platform/content/component_type.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas_group.h"

namespace tw {

namespace {

// Every item names its own rect transform and canvas group, so an item built without them
// fails when its level loads instead of when the player first drags it.
template <class Item>
ComponentType<Item>& ItemFields(ComponentType<Item>& type) {
  return type.Required("rectTransform", &Item::rectTransform)
      .Required("canvasGroup", &Item::canvasGroup)
      .Field("isCanDrag", &Item::isCanDrag);
}

template <class Handle>
void RegisterHandle(ComponentRegistry& registry, const char* name) {
  ComponentType<Handle>(registry, name).Field("isDone", &Handle::isDone);
}

}  // namespace

void RegisterDragDropComponents(ComponentRegistry& registry) {
  DefineAnswerTypeNames();

  ComponentType<DragAndDropBase> base(registry, DragAndDropBase::ClassName);
  ItemFields(base);
  RegisterHandle<DropHandleBase>(registry, DropHandleBase::ClassName);
  ComponentType<PressAndHoldBase>(registry, PressAndHoldBase::ClassName)
      .Field("timeOffset", &PressAndHoldBase::timeOffset);

  ComponentType<Level1ItemDragAndDrop> level1(registry, Level1ItemDragAndDrop::ClassName);
  ItemFields(level1).Required("wrongGO", &Level1ItemDragAndDrop::wrongGO);
  RegisterHandle<Level1Handle>(registry, Level1Handle::ClassName);

  // "type" names the component itself in content, so the item's tag is written "answerType".
  ComponentType<Level2ItemDragAndDrop> level2(registry, Level2ItemDragAndDrop::ClassName);
  ItemFields(level2).Field("answerType", &Level2ItemDragAndDrop::type);
  RegisterHandle<Level2Handle>(registry, Level2Handle::ClassName);
}

}  // namespace tw

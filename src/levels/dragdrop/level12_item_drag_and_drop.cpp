#include "levels/dragdrop/level12_item_drag_and_drop.h"

#include "levels/dragdrop/drag_drop_components.h"
#include "levels/dragdrop/level12_handle.h"
#include "levels/level_registry.h"
#include "platform/log/log.h"
#include "platform/ui/image.h"

namespace tw {

namespace {

const RegisterLevel kRegistered{[](ComponentRegistry& r) {
  DragItemType<Level12ItemDragAndDrop>(r)
      .Required("image", &Level12ItemDragAndDrop::image)
      .Required("wrongGO", &Level12ItemDragAndDrop::wrongGO)
      .Field("currentColor", &Level12ItemDragAndDrop::currentColor)
      .Field("isCheck", &Level12ItemDragAndDrop::isCheck);
}};

Level12Handle* HandleOf(Collider2D& other) {
  GameObject* o = other.gameObject();
  return o ? o->GetComponent<Level12Handle>() : nullptr;
}

}  // namespace

// Paint loads whether or not the brush is still held: sweeping it over a bucket dips it.
void Level12ItemDragAndDrop::OnTriggerEnter2D(Collider2D& other) {
  if (Level12Handle* handle = HandleOf(other)) LoadPaint(handle->type);
}

void Level12ItemDragAndDrop::OnTriggerStay2D(Collider2D& other) {
  Level12Handle* handle = HandleOf(other);
  if (!handle || handle->type != AnswerType::Dog || !TakePainting()) return;
  ChangeColorAndCheckWin(*handle);
}

void Level12ItemDragAndDrop::ChangeColorAndCheckWin(Level12Handle& dog) {
  dog.ChangeColor(PaintColor(currentColor, false));
  if (currentColor == AnswerType::BlackPaintBucket) {
    log::Error("Win game!");
    dog.OnCompletedLevelHandle();
    return;
  }
  ShowWrong();
}

}  // namespace tw

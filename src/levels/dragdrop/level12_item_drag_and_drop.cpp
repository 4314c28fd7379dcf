/*
 * Judges the brush's paint on the dog: the colour is applied first, so even a wrong paint is seen,
 * and then BlackPaintBucket completes the level through the dog's handler while other paints call
 * ShowWrong.
 */
#include "levels/dragdrop/level12_item_drag_and_drop.h"

#include "levels/dragdrop/drag_drop_components.h"
#include "levels/dragdrop/level12_handle.h"
#include "levels/level_registry.h"
#include "platform/log/log.h"
#include "platform/ui/image.h"

namespace tw {

namespace {

const RegisterLevel kRegistered{[](ComponentRegistry& r) {
  PaintBrushType<Level12ItemDragAndDrop>(r);
}};

}  // namespace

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

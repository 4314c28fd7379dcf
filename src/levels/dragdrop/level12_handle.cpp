#include "levels/dragdrop/level12_handle.h"

#include "levels/dragdrop/drag_drop_components.h"
#include "levels/level_registry.h"
#include "platform/ui/image.h"

namespace tw {

namespace {

// "type" names the component itself in content, so the tag is written "answerType".
const RegisterLevel kRegistered{[](ComponentRegistry& r) {
  DropHandleType<Level12Handle>(r)
      .Required("answerType", &Level12Handle::type)
      .Optional("imgItem", &Level12Handle::imgItem);
}};

}  // namespace

void Level12Handle::ChangeColor(Color color) {
  if (Image* img = imgItem.get()) img->SetColor(color);
}

}  // namespace tw

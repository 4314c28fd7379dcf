#pragma once
// LevelItemType<Item>: registers a level root class with the content loader, with the fields
// every LevelItem takes. Level families use it for their own root classes.
#include "game_core/input_handler.h"
#include "game_core/level_item.h"
#include "platform/content/component_type.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace tw {

template <class Item>
ComponentType<Item> LevelItemType(ComponentRegistry& registry) {
  ComponentType<Item> type(registry, Item::ClassName);
  type.Optional("inputHandler", &Item::SetInputHandler)
      .Optional("canvas", &Item::SetCanvas)
      .Optional("imgBg", &Item::SetImgBg)
      .Field("isUiGame", &Item::isUiGame);
  return type;
}

}  // namespace tw

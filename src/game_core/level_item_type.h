#pragma once
// How a level root's component type is registered: the plain LevelItem and every level whose
// root adds its own hooks share these fields.
#include "game_core/input_handler.h"
#include "game_core/level_item.h"
#include "platform/content/component_type.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace tw {


template <class Item>
ComponentType<Item> LevelItemType(ComponentRegistry& registry, const char* name) {
  ComponentType<Item> type(registry, name);
  type.Optional("inputHandler", &Item::SetInputHandler)
      .Optional("canvas", &Item::SetCanvas)
      .Optional("imgBg", &Item::SetImgBg)
      .Field("isUiGame", &Item::isUiGame);
  return type;
}

}  // namespace tw

/*
 * Registers the level and, when it starts, switches its input handler off so no further stroke is
 * taken.
 */
#include "levels/save/level_23.h"

#include "game_core/level_item_type.h"
#include "levels/level_registry.h"

namespace tw {

namespace {

const RegisterLevel kRegistered{[](ComponentRegistry& r) { LevelItemType<Level_23>(r); }};

}  // namespace

void Level_23::StartLevel() {
  if (InputHandler* h = handler()) h->isActive = false;
}

}  // namespace tw

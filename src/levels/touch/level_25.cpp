/*
 * Hands the level registry a callback that registers Level_25 as a level item type.
 */
#include "levels/touch/level_25.h"

#include "game_core/level_item_type.h"
#include "levels/level_registry.h"

namespace tw {

namespace {

const RegisterLevel kRegistered{[](ComponentRegistry& r) { LevelItemType<Level_25>(r); }};

}  // namespace

}  // namespace tw

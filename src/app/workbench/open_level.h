#pragma once
// Opening one level straight away, by the road a player's tap on it in the level list takes:
// the mode set, the level chosen in the progress record, the in-game screen shown and
// PlayLevel called, with the home screen and the level list on the back stack behind it.
#include <string>

#include "app/workbench/level_address.h"

namespace tw {
class Engine;
}

namespace tw::app {

/// The scene a level is played in: "game", or dog rescue's level scene "Level".
std::string SceneOf(const LevelAddress& level);

/// Opens `level` as soon as the game scene has started (its screens registered); call
/// before loading SceneOf(level). A dog-rescue level is chosen in the store here, for its
/// level scene to read when it loads. Lifetime: the opener is an engine system.
void OpenLevelWhenReady(Engine& engine, const LevelAddress& level);

}  // namespace tw::app

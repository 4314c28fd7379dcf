#pragma once
// A level as the workbench names it on the command line and in scenarios: "main/7",
// "save/1", "erase/20", "dogrescue/3".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game_core/game_mode.h"

namespace tw::app {

/// One of the four level modes: the three of the game scene and the dog-rescue mini game.
struct LevelMode {
  std::string_view name;
  /// The game scene's mode; empty for dog rescue, which plays in its own scene.
  std::optional<GameMode> gameMode;
  /// How many levels the mode is to have, numbered from 1.
  int plannedLevels;
};

/// The four modes in the order they are shown: main, save, erase, dogrescue.
const std::vector<LevelMode>& LevelModes();
const LevelMode* FindLevelMode(std::string_view name);

struct LevelAddress {
  const LevelMode* mode = nullptr;
  int number = 0;
  /// "main/7".
  std::string text() const;
};

/// "MODE/N" with a known mode and N from 1; nullopt with `error` saying what is wrong.
std::optional<LevelAddress> ParseLevelAddress(std::string_view text, std::string& error);

/// The content path of a dog-rescue level: "dogrescue/levels/3.json".
std::string DogRescueLevelPath(int number);

}  // namespace tw::app

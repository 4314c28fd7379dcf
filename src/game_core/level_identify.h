#pragma once
// LevelIdentify: tells which mode and level a template was made for.
#include "game_core/game_mode.h"
#include "platform/core/component.h"

namespace tw {

/// Lifetime: a component of a level template's instance.
class LevelIdentify : public Component {
 public:
  static constexpr const char* ClassName = "LevelIdentify";
  int level = 0;
  GameMode gameMode = GameMode::main;

  /// Both the mode and the level must match.
  bool CheckLevel(GameMode mode, int lv) const { return mode == gameMode && lv == level; }
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

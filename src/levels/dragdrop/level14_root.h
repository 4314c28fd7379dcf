#pragma once
// Level 14's root. A cloud the player pushes out while the level is being left (the in-game
// screen's home or back button) must not win it, so leaving tells the sky zone first.
#include "game_core/level_item.h"

namespace tw {

/// Lifetime: on the root of main level 14; LevelManager creates and destroys it.
class Level14Root : public LevelItem {
 public:
  static constexpr const char* ClassName = "Level14Root";
  /// Raises CHECK_COMPLTETD_LEVEL_14 with false.
  void OnLeave() override;
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

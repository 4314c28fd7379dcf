#pragma once
// Main level 23 (stop the zombie with something heavy): one drawn shape is all the player gets.
#include "game_core/level_item.h"

namespace tw {

/// Lifetime: the root of main level 23's instance. Takes no input after its first accepted stroke.
class Level_23 : public LevelItem {
 public:
  static constexpr const char* ClassName = "Level_23";
  void StartLevel() override;
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

#pragma once
// Main level 26 (cut the rope so the crate falls on the zombie): its template holds the rope,
// the crate and the cutting handler; the root adds nothing.
#include "game_core/level_item.h"

namespace tw {

/// Lifetime: the root of main level 26's instance.
class Level_26 : public LevelItem {
 public:
  static constexpr const char* ClassName = "Level_26";
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

#pragma once
// Main level 25 (make purple): its template holds the pouring objects and their handler; the
// root adds nothing.
#include "game_core/level_item.h"

namespace tw {

/// Lifetime: the root of main level 25's instance.
class Level_25 : public LevelItem {
 public:
  static constexpr const char* ClassName = "Level_25";
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

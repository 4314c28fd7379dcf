#pragma once
// The survival levels: one drawn line (or a tapped bomb) starts every danger and a countdown,
// and the girl must still be alive when it runs out.
#include <string_view>
#include <vector>

#include "game_core/level_item.h"
#include "levels/save/dynamic_object.h"
#include "platform/core/game_object.h"
#include "platform/tasks/task.h"

namespace tw {

class Sg_girl;
class Text;

/// Lifetime: the root of a survival level's instance.
class Level_20 : public LevelItem {
 public:
  static constexpr const char* ClassName = "Level_20";
  float winTime = 5;
  std::vector<DynamicObjectRef> dynamicObjectList;
  Ref<Sg_girl> girl;
  Ref<Text> tmpTime;  // optional

  /// Not guarded: the input handler switches itself off here, so a second call only comes
  /// from code, and repeats everything.
  void StartLevel() override;
  std::string_view TypeName() const override { return ClassName; }

 protected:
  Task IWin();
  void ShowTime(float time);
};

/// The first level of the mode: a hand shows where to draw until the first line is down.
class Level_1_Sg : public Level_20 {
 public:
  static constexpr const char* ClassName = "Level_1_Sg";
  Ref<GameObject> handTut, objLine;
  void StartLevel() override;
  std::string_view TypeName() const override { return ClassName; }
};

/// The second level has no extras; it is its own type so that its template can name it.
class Level_2_Sg : public Level_20 {
 public:
  static constexpr const char* ClassName = "Level_2_Sg";
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

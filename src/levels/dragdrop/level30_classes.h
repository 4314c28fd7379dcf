#pragma once
// Level 30: six number tiles on the corners and sides of a triangle; each side must add up
// to 25. A corner belongs to two sides.
#include <vector>

#include "levels/dragdrop/answer_type.h"
#include "levels/dragdrop/number_grid.h"

namespace tw {

/// Lifetime: a component on a number tile of main level 30.
class Level30ItemDragAndDrop : public NumberTile {
 public:
  static constexpr const char* ClassName = "Level30ItemDragAndDrop";
  /// A placed tile comes free from the first drag event on, before it moves.
  void OnDrag(PointerEventData& eventData) override;
  std::string_view TypeName() const override { return ClassName; }

 protected:
  NumberGridManager* Grid() const override;
};

/// Lifetime: a component on a slot of main level 30.
class Level30Handle : public NumberSlot {
 public:
  static constexpr const char* ClassName = "Level30Handle";
  /// Set in the template; no rule reads it.
  AnswerType type = AnswerType::None;
  std::string_view TypeName() const override { return ClassName; }

 protected:
  NumberGridManager* Grid() const override;
};

/// Lifetime: a component of main level 30's template; `instance` while it lives.
class Level30Manager : public NumberGridManager {
 public:
  static constexpr const char* ClassName = "Level30Manager";
  static constexpr int kSlots = 6;
  static constexpr int kSideSum = 25;
  static Level30Manager* instance;

  std::vector<Ref<Level30Handle>> rowTop, rowLeft, rowRight;

  void Awake() override;
  void OnDestroy() override;
  /// Frees any slot already under `key`, then registers `slot` there.
  void AddNewItem(const std::string& key, NumberSlot& slot);
  void Place(const std::string& key, NumberSlot& slot) override { AddNewItem(key, slot); }
  bool IsFull() const override { return dicts.size() == kSlots; }
  bool IsWin() override;
  static int GetSum(const std::vector<Ref<Level30Handle>>& row);
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

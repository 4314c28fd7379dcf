#pragma once
// Level 38: pick three odd tiles that add up to 30. Three odd numbers never do, unless the
// 9 is flipped over into a 6: flick it up, let it sink a little and flick it up again.
#include "levels/dragdrop/number_grid.h"
#include "platform/input/rise_dip_rise.h"

namespace tw {

/// Lifetime: a component on a number tile of main level 38.
class Level38ItemDragAndDrop : public NumberTile {
 public:
  static constexpr const char* ClassName = "Level38ItemDragAndDrop";
  static constexpr int kFlips = 9;
  static constexpr int kFlipped = 6;

  /// Shown when the 9 turns into a 6; its picture is the 6.
  Ref<GameObject> imgSwipeGO;
  /// The flick, kept across drags.
  RiseDipRise swipe;

  void OnBeginDrag(PointerEventData& eventData) override;
  /// Moves the tile whether or not it is placed, frees its slot, then follows the flick.
  void OnDrag(PointerEventData& eventData) override;
  std::string_view TypeName() const override { return ClassName; }

 protected:
  NumberGridManager* Grid() const override;
};

/// Lifetime: a component on a slot of main level 38.
class Level38Handle : public NumberSlot {
 public:
  static constexpr const char* ClassName = "Level38Handle";
  std::string_view TypeName() const override { return ClassName; }

 protected:
  NumberGridManager* Grid() const override;
};

/// Lifetime: a component of main level 38's template; `instance` while it lives.
class Level38Manager : public NumberGridManager {
 public:
  static constexpr const char* ClassName = "Level38Manager";
  static constexpr int kSlots = 3;
  static constexpr int kSum = 30;
  static Level38Manager* instance;

  void Awake() override;
  void OnDestroy() override;
  void Place(const std::string& key, NumberSlot& slot) override { dicts[key] = Ref<NumberSlot>(&slot); }
  bool IsFull() const override { return dicts.size() == kSlots; }
  bool IsWin() override;
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

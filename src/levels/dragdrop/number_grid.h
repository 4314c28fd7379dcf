#pragma once
// The number-grid levels: number tiles dropped in slots, and a manager that judges the
// slots once every one is filled. A placed tile can be picked up again, which frees its slot.
// The slots are keyed by the decimal text of the tile they hold, so tile values are distinct.
#include <map>
#include <string>

#include "levels/dragdrop/drag_and_drop_base.h"
#include "levels/dragdrop/drop_handle_base.h"

namespace tw {

class NumberGridManager;

/// Lifetime: a component on a number tile of a number-grid level.
class NumberTile : public DragAndDropBase {
 public:
  static constexpr float kReturnDelay = 0.2f;

  /// The number on the tile.
  int value = 0;

  /// A tile let go away from any open slot goes home.
  void OnEndDrag(PointerEventData& eventData) override;
  std::string Key() const { return std::to_string(value); }

 protected:
  /// The level's manager; null (and a log line) when the level has none.
  virtual NumberGridManager* Grid() const = 0;
  /// Unlocks the tile and frees its slot when it lies in one.
  void LeaveSlot();
};

/// Lifetime: a component on a slot of a number-grid level.
class NumberSlot : public WinningDropHandle {
 public:
  /// The value of the tile the slot holds.
  int value = 0;
  int Value() const { return value; }

  /// Takes a released tile while open; then, open or not, has the grid judged when full.
  void OnTriggerStay2D(Collider2D& other) override;

 protected:
  virtual NumberGridManager* Grid() const = 0;
};

/// Lifetime: a component of a number-grid level's template.
class NumberGridManager : public Component {
 public:
  static constexpr float kWrongHalfPulse = 0.3f;

  Ref<GameObject> incorectGO;
  /// The filled slots by the key of the tile each holds.
  std::map<std::string, Ref<NumberSlot>> dicts;
  /// Judged right once; no win and no wrong feedback after that.
  bool isWin = false;
  /// The wrong feedback is playing.
  bool isIncorrect = false;

  /// Registers a filled slot under its tile's key.
  virtual void Place(const std::string& key, NumberSlot& slot) = 0;
  virtual bool IsFull() const = 0;
  /// False once judged right; true (and isWin set) when the sums come out right.
  virtual bool IsWin() = 0;

  bool IsExsist(const std::string& key) const { return dicts.count(key) != 0; }
  /// Frees the slot registered under `key`, if any.
  void ChangeStateOfItem(const std::string& key);
  /// The wrong sound and the manager's mark popped, unless a win or a pulse is under way.
  void Incorrect();
  /// When every slot is filled: a win through `slot`, or the wrong feedback.
  void Judge(NumberSlot& slot);
};

}  // namespace tw

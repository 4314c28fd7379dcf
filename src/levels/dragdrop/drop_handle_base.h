#pragma once
// DropHandleBase: a drop target of a drag-and-drop level. It takes a released item in its
// trigger-stay callback (each level's own test); the UI drop event plays no part in that.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/pointer_event.h"

namespace tw {

class DragAndDropBase;

/// Lifetime: a component on a target of a level template; dies with the level.
class DropHandleBase : public Component, public IDropHandler {
 public:
  static constexpr const char* ClassName = "DropHandleBase";

  /// The target is satisfied and ignores further items.
  bool isDone = false;

  /// Forwards a drop that carries a dragged item to OnCheckCompletedHandle; logs one that
  /// does not.
  void OnDrop(PointerEventData& eventData) override;
  virtual void OnCheckCompletedHandle(PointerEventData&) {}
  /// The right-answer sound; level targets add the win pulse.
  virtual void OnCompletedLevelHandle();
  virtual void OnLoseLevelHandle() {}

  std::string_view TypeName() const override { return ClassName; }

 protected:
  /// The item of class Item that a trigger contact brings, when this target is open and
  /// the item has been let go; null otherwise (a contact from anything else is ignored).
  template <class Item>
  Item* ReleasedItem(Collider2D& other) const {
    if (isDone) return nullptr;
    GameObject* o = other.gameObject();
    Item* item = o ? o->GetComponent<Item>() : nullptr;
    return item && !item->isDragging ? item : nullptr;
  }
  /// The win pulse on the in-game screen's done mark, ending in LevelManager.OnWin.
  void StartWinPulse();
  /// Puts `item` at this target's own anchored position.
  void SnapHere(DragAndDropBase& item) const;
  /// Turns `item` by `degrees` about z from the rotation it has (negative is clockwise).
  static void TurnBy(DragAndDropBase& item, float degrees);
};

/// The targets whose completion is the right-answer sound and then the win pulse.
class WinningDropHandle : public DropHandleBase {
 public:
  void OnCompletedLevelHandle() override;
};

/// A target that takes the first released Item to reach it, snaps it in, turns it by
/// `Degrees` (the picture hung the right way up, the bottle stood up), locks it and wins.
/// The template decides which items can reach it.
template <class Item, float Degrees>
class SnapTurnDropHandle : public WinningDropHandle {
 public:
  static constexpr float kTurn = Degrees;

  void OnTriggerStay2D(Collider2D& other) override {
    Item* item = ReleasedItem<Item>(other);
    if (!item) return;
    isDone = true;
    SnapHere(*item);
    TurnBy(*item, Degrees);
    item->isCanDrag = false;
    OnCompletedLevelHandle();
  }
};

}  // namespace tw

#pragma once
// Level 17: the lights are out and mum has lost her three kittens. Only the torch's beam
// shows them; a kitten the beam rests on can be tapped, and it runs back to mum. The third
// one home wins.
#include "levels/dragdrop/drag_and_drop_base.h"
#include "levels/dragdrop/drop_handle_base.h"

namespace tw {

class Button;
class Graphic;
class RectTransform;

/// Lifetime: a component on main level 17's torch beam; it stays where it is let go.
class Level17ItemDragAndDrop : public DragAndDropBase {
 public:
  static constexpr const char* ClassName = "Level17ItemDragAndDrop";
  void OnEndDrag(PointerEventData& eventData) override;
  std::string_view TypeName() const override { return ClassName; }
};

/// Lifetime: a component on a hidden thing of main level 17: a picture that shows only
/// through a mask, with a button and a trigger. Armed while the tool lies on it.
class Level17Handle : public DropHandleBase {
 public:
  static constexpr const char* ClassName = "Level17Handle";
  /// Seconds the collected thing takes to reach `target`.
  static constexpr float kFlight = 1.0f;

  /// Where the collected thing goes.
  Ref<RectTransform> target;
  /// Its picture; the graphic on its own object when the template names none.
  Ref<Graphic> sprite;
  Ref<Button> btnItem;

  void Awake() override;
  void OnTriggerStay2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
  void OnClickItem();
  /// The win pulse, without the right-answer sound that the click already played.
  void OnCompletedLevelHandle() override;
  std::string_view TypeName() const override { return ClassName; }
};

/// Lifetime: a component of main level 17's template; `instance` while it lives.
class Level17Manager : public Component {
 public:
  static constexpr const char* ClassName = "Level17Manager";
  /// Things collected so far; the kToFind-th wins.
  static constexpr int kToFind = 3;
  static Level17Manager* instance;

  int amount = 0;

  void Awake() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

#pragma once
// Level 29: the zombie is coming and the woman can only slide along the upper floor. The
// switch at one end drops the crates on the zombie; the door at the other is a trap door,
// and she falls to the zombie. Whichever region she is let go in decides, 1.5 s later.
#include <vector>

#include "levels/dragdrop/answer_type.h"
#include "levels/dragdrop/drag_and_drop_base.h"
#include "levels/dragdrop/drop_handle_base.h"

namespace tw {

/// Lifetime: a component on the woman of main level 29.
class Level29ItemDragAndDrop : public DragAndDropBase {
 public:
  static constexpr const char* ClassName = "Level29ItemDragAndDrop";
  /// How much lower she sits once safe.
  static constexpr float kSitDown = 25;

  Ref<RectTransform> womansDieTrans;
  Ref<GameObject> womanScareGO, womanHappyGO, womanDieGO;
  Ref<RectTransform> zoombieTransform, zoombieDieTrans;
  Ref<GameObject> zoombieGO, zoombieDieGO;

  /// Sideways only, under the finger.
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void SetupWinState();
  void SetupLoseState();
  std::string_view TypeName() const override { return ClassName; }

 private:
  void ZombieDown();
};

/// Lifetime: a component on any other draggable thing of main level 29; it stays where it
/// is let go.
class Level29DragAndDropBase : public DragAndDropBase {
 public:
  static constexpr const char* ClassName = "Level29DragAndDropBase";
  void OnEndDrag(PointerEventData& eventData) override;
  std::string_view TypeName() const override { return ClassName; }
};

/// Lifetime: a component on a region of main level 29's upper floor.
class Level29Handle : public WinningDropHandle {
 public:
  static constexpr const char* ClassName = "Level29Handle";
  static constexpr float kEndDelay = 1.5f;
  static constexpr float kWrongHalfPulse = 0.2f;

  /// WinRegion or LoseRegion.
  AnswerType type = AnswerType::None;
  Ref<GameObject> incorrectGO;

  void OnTriggerStay2D(Collider2D& other) override;
  /// The loss: reported to the level's lifecycle.
  void OnLoseLevelHandle() override;
  std::string_view TypeName() const override { return ClassName; }

 private:
  Task I_Winning(Ref<Level29ItemDragAndDrop> woman);
  Task I_Dying(Ref<Level29ItemDragAndDrop> woman);
};

/// Lifetime: a component of main level 29's template; `instance` while it lives.
class Level29Manager : public Component {
 public:
  static constexpr const char* ClassName = "Level29Manager";
  static Level29Manager* instance;

  /// What collapses once the woman stops: each gets a box and a body and falls.
  std::vector<Ref<GameObject>> objects;

  void Awake() override;
  void OnDestroy() override;
  void AddBoxCollider2D();
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

#pragma once
// DragAndDropBase: a UI item the player drags onto a drop target. The target decides whether
// it takes the item; the item shows its own rejection when nobody did.
#include <functional>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"
#include "platform/tasks/task.h"
#include "platform/ui/pointer_event.h"

namespace tw {

class CanvasGroup;
class GameObject;
class RectTransform;

/// Lifetime: a component on a draggable item of a level template; dies with the level.
class DragAndDropBase : public Component,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IPointerDownHandler {
 public:
  static constexpr const char* ClassName = "DragAndDropBase";

  /// The item's own rect transform and canvas group. The template names them so that an
  /// item without them fails at load; built in code, they are taken from the object.
  Ref<RectTransform> rectTransform;
  Ref<CanvasGroup> canvasGroup;
  /// Home: the anchored position at creation, z = 0.
  Vec3 cacheStartPos{};
  /// Cleared by the target that takes the item; a locked item no longer follows the finger.
  bool isCanDrag = true;
  bool isDragging = false;

  void Awake() override;

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnPointerDown(PointerEventData& eventData) override;

  /// Puts the item back at `cacheStartPos` at once.
  void BackToStart();
  std::string_view TypeName() const override { return ClassName; }

 protected:
  /// The finger's motion in this event, in the level canvas's units; zero (and a log line)
  /// without a level canvas.
  Vec2 CanvasDelta(const PointerEventData& eventData) const;
  /// Moves the item by `canvasDelta`, locked or not.
  void MoveBy(Vec2 canvasDelta);
  /// What every end-of-drag does first: block raycasts again and stop dragging.
  void EndDragging();
  /// Every end-of-drag asks this first: a drag whose finger the system took away (a video
  /// over the game) drops nothing, and the item is back home when this returns true.
  bool DropCanceled(const PointerEventData& eventData);
  /// Waits `delay` seconds, long enough for a target's trigger-stay to lock the item, and
  /// then, if nobody took it, shows `mark` with the quick wrong pulse and, when the pulse
  /// ends, hides the mark and (when `backHome`) returns the item. Each call is its own
  /// task: a wait still running from an earlier release is left to run.
  void RejectUnlessTaken(float delay, Ref<GameObject> mark, bool backHome);
  /// Waits `delay` seconds and returns the item unless a target took it; no mark.
  void ReturnUnlessTaken(float delay);

 private:
  Task I_WaitThenReject(float delay, Ref<GameObject> mark, bool backHome, bool showMark);
};

/// The wrong sound and the shared wrong pulse on `mark`, hidden again when the pulse ends.
void WrongPulseAndHide(const Ref<GameObject>& mark);

/// An item that nobody takes shows its wrong mark `DelayMs` milliseconds after the release,
/// and when the mark's pulse ends goes home (`BackHome`) or stays where it was let go. Most
/// levels' items are one of these with their own delay; the mark's field is named in
/// content as the level's template names it (wrongGO or incorrectGO). The delay is whole
/// milliseconds because the clang that builds the fuzz targets takes no float parameter.
template <int DelayMs, bool BackHome>
class WrongMarkItem : public DragAndDropBase {
 public:
  /// Seconds after the release before an untaken item is rejected.
  static constexpr float kRejectDelay = DelayMs / 1000.0f;

  /// Set in the template; starts hidden.
  Ref<GameObject> wrongGO;

  void OnEndDrag(PointerEventData& eventData) override {
    if (DropCanceled(eventData)) return;
    EndDragging();
    RejectUnlessTaken(kRejectDelay, wrongGO, BackHome);
  }
};

/// The drag-and-drop levels' quick wrong pulse: the wrong sound, the mark shown and popped
/// to 1.2 and back over 0.4 s; `onComplete` runs when the pop ends (not if the mark dies).
void QuickWrongPulse(GameObject* mark, std::function<void()> onComplete,
                     float halfDuration = 0.2f);

}  // namespace tw

#pragma once
// PaintBrush: the brush of the colour-fill levels. Passing over a bucket loads its paint;
// let go on the animal, the level's brush decides what the paint does. It goes home a moment
// after every release: the animal never keeps it.
#include "levels/dragdrop/answer_type.h"
#include "levels/dragdrop/drag_and_drop_base.h"
#include "platform/core/game_object.h"
#include "platform/math/vec.h"
#include "platform/physics/collider2d.h"

namespace tw {

class Image;

/// The four bucket tags, GreenPaintBucket to BlackPaintBucket.
bool IsPaintBucket(AnswerType type);
/// The colour a bucket's paint gives, white for no paint. `pureBlack`: the black bucket paints
/// (0, 0, 0) rather than the dog's soft (30, 30, 30).
Color PaintColor(AnswerType paint, bool pureBlack);

/// Lifetime: a component on the brush of a colour-fill level.
class PaintBrush : public DragAndDropBase {
 public:
  static constexpr float kReturnDelay = 0.15f;

  /// The brush's own picture: its colour shows the loaded paint.
  Ref<Image> image;
  /// The loaded paint, a bucket tag; None until the brush first dips.
  AnswerType currentColor = AnswerType::None;
  /// The brush has painted the animal since its drag began: one painting a drag.
  bool isCheck = false;
  /// Set in the template; starts hidden.
  Ref<GameObject> wrongGO;

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 protected:
  /// Loads a bucket's paint; any other tag leaves the brush as it is.
  void LoadPaint(AnswerType bucket);
  /// The brush may paint what it lies on now: let go, and not yet this drag. Marks the
  /// painting done when it may.
  bool TakePainting();
  /// The wrong sound and the wrong mark's pulse, hidden again when the pulse ends.
  void ShowWrong();
};

/// A level's brush over its own handles: dips in the buckets it passes and, let go on the
/// `Animal`, paints it once a drag through ChangeColorAndCheckWin.
template <class Handle, AnswerType Animal>
class PaintBrushOver : public PaintBrush {
 public:
  /// Paint loads whether or not the brush is still held: sweeping it over a bucket dips it.
  void OnTriggerEnter2D(Collider2D& other) override {
    if (Handle* handle = HandleOf(other)) LoadPaint(handle->type);
  }
  void OnTriggerStay2D(Collider2D& other) override {
    Handle* handle = HandleOf(other);
    if (!handle || handle->type != Animal || !TakePainting()) return;
    ChangeColorAndCheckWin(*handle);
  }
  virtual void ChangeColorAndCheckWin(Handle& animal) = 0;

 private:
  static Handle* HandleOf(Collider2D& other) {
    GameObject* o = other.gameObject();
    return o ? o->GetComponent<Handle>() : nullptr;
  }
};

}  // namespace tw

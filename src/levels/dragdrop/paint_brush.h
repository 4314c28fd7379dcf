#pragma once
// PaintBrush: the brush of the colour-fill levels. Passing over a bucket loads its paint;
// let go on the animal, the level's brush decides what the paint does. It goes home a moment
// after every release: the animal never keeps it.
#include "levels/dragdrop/answer_type.h"
#include "levels/dragdrop/drag_and_drop_base.h"
#include "platform/math/vec.h"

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

}  // namespace tw

/*
 * Tracks which paint the brush carries and limits it to one painting a drag. OnBeginDrag clears
 * isCheck, LoadPaint stores a bucket's tag and tints the picture, and TakePainting sets isCheck
 * when it lets a painting through.
 */
#include "levels/dragdrop/paint_brush.h"

#include "levels/level_play.h"
#include "platform/ui/image.h"

namespace tw {

bool IsPaintBucket(AnswerType type) {
  // Relies on the bucket tags being consecutive in AnswerType, with green first and black last.
  return type >= AnswerType::GreenPaintBucket && type <= AnswerType::BlackPaintBucket;
}

Color PaintColor(AnswerType paint, bool pureBlack) {
  const auto rgb = [](int r, int g, int b) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, 1}; };
  switch (paint) {
    case AnswerType::GreenPaintBucket: return rgb(104, 231, 91);
    case AnswerType::BluePaintBucket: return rgb(68, 195, 255);
    case AnswerType::RedPaintBucket: return rgb(255, 68, 70);
    case AnswerType::BlackPaintBucket: return pureBlack ? rgb(0, 0, 0) : rgb(30, 30, 30);
    default: return Color::White();
  }
}

void PaintBrush::OnBeginDrag(PointerEventData& eventData) {
  isCheck = false;
  DragAndDropBase::OnBeginDrag(eventData);
}

void PaintBrush::OnEndDrag(PointerEventData&) {
  EndDragging();
  ReturnUnlessTaken(kReturnDelay);
}

void PaintBrush::LoadPaint(AnswerType bucket) {
  if (!IsPaintBucket(bucket)) return;
  // The brush shows the paint as it is in the bucket; only the animal's black differs.
  if (Image* img = image.get()) img->SetColor(PaintColor(bucket, true));
  currentColor = bucket;
}

bool PaintBrush::TakePainting() {
  // Stay callbacks can repeat while the brush lies on the animal; isCheck turns away those after
  // the first painting.
  if (isDragging || isCheck) return false;
  isCheck = true;
  return true;
}

void PaintBrush::ShowWrong() { WrongPulseAndHide(wrongGO); }

}  // namespace tw

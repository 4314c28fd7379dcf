#pragma once
// Level 14's clouds (and anything else in the sky): they stay wherever they are let go.
#include "levels/dragdrop/answer_type.h"
#include "levels/dragdrop/drag_and_drop_base.h"

namespace tw {

/// Lifetime: a component on a draggable item of main level 14.
class Level14ItemDragAndDrop : public DragAndDropBase {
 public:
  static constexpr const char* ClassName = "Level14ItemDragAndDrop";

  /// Cloud for the clouds; only clouds count.
  AnswerType type = AnswerType::None;
  /// Counted as out of the sky zone.
  bool isDone = false;

  void OnEndDrag(PointerEventData& eventData) override;
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

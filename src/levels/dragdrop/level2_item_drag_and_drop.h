#pragma once
// Level 2 (day into night): items stay wherever they are let go.
#include "levels/dragdrop/answer_type.h"
#include "levels/dragdrop/drag_and_drop_base.h"

namespace tw {

/// Lifetime: a component on a draggable item of main level 2.
class Level2ItemDragAndDrop : public DragAndDropBase {
 public:
  static constexpr const char* ClassName = "Level2ItemDragAndDrop";

  /// Set in the template; only a MaskRange item can cover the sun.
  AnswerType type = AnswerType::None;

  void OnEndDrag(PointerEventData& eventData) override;
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

#pragma once
// Level 10 (hide the boy from the dog): an item nobody takes shows its wrong mark and stays
// where it was let go. Only a MaskRange item can hide the boy.
#include "levels/dragdrop/answer_type.h"
#include "levels/dragdrop/drag_and_drop_base.h"

namespace tw {

/// Lifetime: a component on a draggable item of main level 10.
class Level10ItemDragAndDrop : public WrongMarkItem<0.15f, false> {
 public:
  static constexpr const char* ClassName = "Level10ItemDragAndDrop";

  /// Set in the template.
  AnswerType type = AnswerType::None;

  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

#pragma once
// Level 24 (fruit and vegetables in their baskets): an item nobody takes shows its wrong
// mark and goes home.
#include "levels/dragdrop/answer_type.h"
#include "levels/dragdrop/drag_and_drop_base.h"

namespace tw {

/// Lifetime: a component on a draggable item of main level 24.
class Level24ItemDragAndDrop : public WrongMarkItem<0.2f, true> {
 public:
  static constexpr const char* ClassName = "Level24ItemDragAndDrop";

  /// Set in the template: the basket it belongs in.
  AnswerType type = AnswerType::None;

  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

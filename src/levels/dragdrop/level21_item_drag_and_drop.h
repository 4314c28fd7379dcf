#pragma once
// Level 21 (pair the socks): a sock nobody takes shows its wrong mark and goes home.
#include "levels/dragdrop/answer_type.h"
#include "levels/dragdrop/drag_and_drop_base.h"

namespace tw {

/// Lifetime: a component on a draggable item of main level 21.
class Level21ItemDragAndDrop : public WrongMarkItem<0.15f, true> {
 public:
  static constexpr const char* ClassName = "Level21ItemDragAndDrop";

  /// Set in the template: which pair the sock belongs to.
  AnswerType type = AnswerType::None;

  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

#pragma once
// Level 7 (the sad man's ice cream): an item nobody takes shows its wrong mark and stays
// where it was let go.
#include "levels/dragdrop/drag_and_drop_base.h"

namespace tw {

/// Lifetime: a component on a draggable item of main level 7.
class Level7ItemDragAndDrop : public WrongMarkItem<0.15f, false> {
 public:
  static constexpr const char* ClassName = "Level7ItemDragAndDrop";
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

#pragma once
// Level 13 (the fallen bottle stood up): an item that nobody takes shows its wrong
// mark and goes home.
#include "levels/dragdrop/drag_and_drop_base.h"

namespace tw {

/// Lifetime: a component on a draggable item of main level 13.
class Level13ItemDragAndDrop : public WrongMarkItem<0.2f, true> {
 public:
  static constexpr const char* ClassName = "Level13ItemDragAndDrop";
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

#pragma once
// Level 9 (the picture hung the right way up): an item that nobody takes shows its wrong
// mark and goes home.
#include "levels/dragdrop/drag_and_drop_base.h"

namespace tw {

/// Lifetime: a component on a draggable item of main level 9.
class Level9ItemDragAndDrop : public WrongMarkItem<0.2f, true> {
 public:
  static constexpr const char* ClassName = "Level9ItemDragAndDrop";
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

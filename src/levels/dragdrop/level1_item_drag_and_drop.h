#pragma once
// Level 1 (the fish and its bowl): an item that nobody takes shows its wrong mark and
// goes home.
#include "levels/dragdrop/drag_and_drop_base.h"

namespace tw {

/// Lifetime: a component on a draggable item of main level 1.
class Level1ItemDragAndDrop : public WrongMarkItem<0.15f, true> {
 public:
  static constexpr const char* ClassName = "Level1ItemDragAndDrop";
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

#pragma once
// Level 9's target (the nail on the wall): the first released item that reaches it is hung
// there, turned half a turn, and the level is won. The template decides which items can
// reach the nail.
#include "levels/dragdrop/drop_handle_base.h"
#include "levels/dragdrop/level9_item_drag_and_drop.h"

namespace tw {

/// Lifetime: a component on the drop target of main level 9.
class Level9Handle : public SnapTurnDropHandle<Level9ItemDragAndDrop, -180.0f> {
 public:
  static constexpr const char* ClassName = "Level9Handle";
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

#pragma once
// Level 13's target (the ring the bottle left on the table): the first released item that
// reaches it stands there, turned a quarter turn clockwise, and the level is won. The
// template decides which items can reach the ring.
#include "levels/dragdrop/drop_handle_base.h"
#include "levels/dragdrop/level13_item_drag_and_drop.h"

namespace tw {

/// Lifetime: a component on the drop target of main level 13.
class Level13Handle : public SnapTurnDropHandle<Level13ItemDragAndDrop, -90.0f> {
 public:
  static constexpr const char* ClassName = "Level13Handle";
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

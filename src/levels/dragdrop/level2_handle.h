#pragma once
// Level 2's target (the sun): covered by a released MaskRange item, the level is won. The
// item is neither moved nor locked.
#include "levels/dragdrop/drop_handle_base.h"

namespace tw {

/// Lifetime: a component on the drop target of main level 2.
class Level2Handle : public WinningDropHandle {
 public:
  static constexpr const char* ClassName = "Level2Handle";

  void OnTriggerStay2D(Collider2D& other) override;
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

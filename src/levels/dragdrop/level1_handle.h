#pragma once
// Level 1's target (the bowl): takes the first released item that reaches it, snaps it in
// and wins. The template decides which items can reach it.
#include "levels/dragdrop/drop_handle_base.h"

namespace tw {

/// Lifetime: a component on the drop target of main level 1.
class Level1Handle : public WinningDropHandle {
 public:
  static constexpr const char* ClassName = "Level1Handle";

  void OnTriggerStay2D(Collider2D& other) override;
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

#pragma once
// Level 7's target (the man's empty cone): the first released item that reaches it goes out
// of sight and the sad man becomes the happy one, holding it. The template decides which
// items can reach the cone.
#include "levels/dragdrop/drop_handle_base.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace tw {

/// Lifetime: a component on the drop target of main level 7.
class Level7Handle : public WinningDropHandle {
 public:
  static constexpr const char* ClassName = "Level7Handle";
  /// Where a taken item goes: far off the canvas, since the happy man's picture already
  /// holds it.
  static constexpr Vec2 kOutOfSight{-10000, 100};

  /// The man before and after; set in the template, the happy one starts hidden.
  Ref<GameObject> sadManGO;
  Ref<GameObject> hpManGO;

  void OnTriggerStay2D(Collider2D& other) override;
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

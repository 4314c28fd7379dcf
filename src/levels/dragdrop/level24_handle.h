#pragma once
// Level 24's slots (places in the baskets): a slot takes a released item of its own type
// into itself, or, when it is full already, into a free slot of that type, and the slot that
// fills the last place wins the level. A mismatching item is left to its own rejection.
#include "levels/dragdrop/answer_type.h"
#include "levels/dragdrop/drop_handle_base.h"

namespace tw {

/// Lifetime: a component on a slot of main level 24.
class Level24Handle : public DropHandleBase {
 public:
  static constexpr const char* ClassName = "Level24Handle";

  /// Set in the template.
  AnswerType type = AnswerType::None;

  void OnTriggerStay2D(Collider2D& other) override;
  /// The win pulse alone: the slot's accept already played the right-answer sound.
  void OnCompletedLevelHandle() override;
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

#pragma once
// Level 21's slots (the pegs on the line and the kid's bare feet): a typed slot takes only
// its own kind of sock; a free slot (type None) takes any sock but one of the kind the last
// free slot took, so the feet get two odd socks. A sock a slot refuses is sent home at once.
// The slot filled last wins the level.
#include "levels/dragdrop/answer_type.h"
#include "levels/dragdrop/drop_handle_base.h"

namespace tw {

class Level21ItemDragAndDrop;

/// Lifetime: a component on a slot of main level 21.
class Level21Handle : public DropHandleBase {
 public:
  static constexpr const char* ClassName = "Level21Handle";

  /// Set in the template; None marks a free slot.
  AnswerType type = AnswerType::None;

  void OnTriggerStay2D(Collider2D& other) override;
  /// The win pulse alone: the slot's accept already played the right-answer sound.
  void OnCompletedLevelHandle() override;
  std::string_view TypeName() const override { return ClassName; }

 private:
  void Accept(Level21ItemDragAndDrop& item);
};

}  // namespace tw

#pragma once
// Level 24's judge: the level is won when every slot holds its item.
#include <vector>

#include "levels/dragdrop/answer_type.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace tw {

class Level24Handle;

/// Lifetime: a component of the level 24 template; `instance` names it while it lives.
class Level24Manager : public Component {
 public:
  static constexpr const char* ClassName = "Level24Manager";
  /// The live level's manager, or null.
  static Level24Manager* instance;

  /// Every slot of the level; set in the template.
  std::vector<Ref<Level24Handle>> listAllItems;

  void Awake() override;
  void OnDestroy() override;
  /// No slot of listAllItems is still open (a slot that died counts as open).
  bool IsWin() const;
  /// The first open slot of listAllItems that takes `type`, or null.
  Level24Handle* FreeSlotOf(AnswerType type) const;
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

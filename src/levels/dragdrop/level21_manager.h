#pragma once
// Level 21's judge: the level is won when every slot holds its sock, and it remembers the
// kind of sock the last free slot took.
#include <vector>

#include "levels/dragdrop/answer_type.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace tw {

class Level21Handle;

/// Lifetime: a component of the level 21 template; `instance` names it while it lives.
class Level21Manager : public Component {
 public:
  static constexpr const char* ClassName = "Level21Manager";
  /// The live level's manager, or null.
  static Level21Manager* instance;

  /// Every slot of the level; set in the template.
  std::vector<Ref<Level21Handle>> listAllItems;
  /// Kept as the template gives it; no rule reads it.
  std::vector<Ref<Level21Handle>> listAsw2Items;
  /// The kind of sock the last free slot took; None until one has.
  AnswerType firstItemType = AnswerType::None;
  /// The kid with cold feet, and the same kid once his socks are on (both optional).
  Ref<GameObject> kidColdGO, kidHappyGO;

  void Awake() override;
  void OnDestroy() override;
  /// No slot of listAllItems is still open (a slot that died counts as open).
  bool IsWin() const;
  /// Every sock is in place: the happy kid takes the cold one's place.
  void ShowWin();
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

#pragma once
// Level 16's tins and its cat. The cat is never won by paint: a long press on it (the hold
// event) wins, as long as no paint ever touched it.
#include <memory>
#include <vector>

#include "game_core/event_callback.h"
#include "levels/dragdrop/answer_type.h"
#include "levels/dragdrop/drop_handle_base.h"
#include "platform/math/vec.h"
#include "platform/tasks/task.h"

namespace tw {

class Image;
class Sprite;

/// Lifetime: a component on a tin or on the cat of main level 16.
class Level16Handle : public DropHandleBase {
 public:
  static constexpr const char* ClassName = "Level16Handle";
  /// The cat's colour when it wins: a blush.
  static constexpr Color kWinColor{240 / 255.0f, 173 / 255.0f, 206 / 255.0f, 1};

  /// A bucket tag, or Cat.
  AnswerType type = AnswerType::None;
  /// The cat's picture: painted, and given `imgWin` on the win (unset on the tins).
  Ref<Image> imgNormal;
  std::vector<Ref<GameObject>> itemsNormalGO;
  std::shared_ptr<Sprite> imgWin;
  std::vector<Ref<GameObject>> itemsWinGO;
  /// The paint the cat carries; None while it is unpainted.
  AnswerType colorOfType = AnswerType::None;
  EventCallback checkCompletedHandle = EventCallback::Bind(this, &Level16Handle::OnHandleCheck);

  void Awake() override;
  void OnDisable() override;
  void ChangeColor(Color color, AnswerType typeSet);
  /// The hold event: wins unless the cat was painted.
  void OnHandleCheck();
  void OnCompletedLevelHandle() override;
  std::string_view TypeName() const override { return ClassName; }

 private:
  Task I_SubscribeWhenTheBusIsUp();
  bool subscribed_ = false;
};

}  // namespace tw

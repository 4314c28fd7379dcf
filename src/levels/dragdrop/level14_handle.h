#pragma once
// Level 14's sky zone: it counts the clouds that have left it. The fourth one out lets the
// sun through, unless the player is leaving the level.
#include "game_core/event_callback.h"
#include "levels/dragdrop/drop_handle_base.h"

namespace tw {

/// Lifetime: a component on the sky zone of main level 14.
class Level14Handle : public DropHandleBase {
 public:
  static constexpr const char* ClassName = "Level14Handle";
  static constexpr int kClouds = 4;

  /// Hidden on the win: the clouds' shade and the woman wrapped up against the cold.
  Ref<GameObject> cloudGO;
  Ref<GameObject> coolGirlGO;
  /// Shown on the win: the woman sunbathing.
  Ref<GameObject> bikiniGirlGO;
  int countMoveDone = 0;
  bool isCanWin = true;
  EventCallback checkCompletedHandle = EventCallback::Bind(this, &Level14Handle::OnCheckCompleted);

  void Start() override;
  void OnDisable() override;
  void OnTriggerExit2D(Collider2D& other) override;
  void OnTriggerStay2D(Collider2D& other) override;
  void OnCompletedLevelHandle() override;
  std::string_view TypeName() const override { return ClassName; }

 private:
  void OnCheckCompleted(const EventParam& param);
  bool subscribed_ = false;
};

}  // namespace tw

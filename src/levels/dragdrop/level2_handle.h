#pragma once
// Level 2's target (the sun): covered by a released MaskRange item, the sun is gone, night
// falls and the level is won. The item is neither moved nor locked.
#include "levels/dragdrop/drop_handle_base.h"
#include "platform/core/ref.h"

namespace tw {

/// Lifetime: a component on the drop target of main level 2.
class Level2Handle : public WinningDropHandle {
 public:
  static constexpr const char* ClassName = "Level2Handle";
  /// Seconds the night takes to fall: about the done mark's first pop, so the win reads
  /// as the cloud having made the night.
  static constexpr float kNightFade = 0.6f;

  /// The night sky, hidden until the sun is covered; set in the template.
  Ref<GameObject> nightGO;

  void OnCompletedLevelHandle() override;

  void OnTriggerStay2D(Collider2D& other) override;
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

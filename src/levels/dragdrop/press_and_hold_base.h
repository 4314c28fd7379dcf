#pragma once
// PressAndHoldBase: a UI element that reacts when the finger stays on it for `timeOffset`
// seconds. Lifting the finger or sliding off it first means no hold.
#include "platform/core/component.h"
#include "platform/tasks/task.h"
#include "platform/ui/pointer_event.h"

namespace tw {

/// Lifetime: a component on an element of a level template; its timer dies with it.
class PressAndHoldBase : public Component,
                         public IPointerDownHandler,
                         public IPointerExitHandler,
                         public IPointerUpHandler {
 public:
  static constexpr const char* ClassName = "PressAndHoldBase";

  /// Seconds the finger must stay down; set per element in the level template.
  float timeOffset = 1.0f;
  /// The hold timer while one runs.
  TaskHandle currCoroutine;

  /// The hold has lasted `timeOffset`; nothing in the base.
  virtual void I_StartHoldTimer() {}
  /// A new press restarts the full wait.
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void I_StopCoroutine();

  std::string_view TypeName() const override { return ClassName; }

 private:
  Task I_HoldTimer();
};

}  // namespace tw

#pragma once
// UIButtonEffect: a button's press feedback: a small shrink while pressed, a punch on
// click, and a click sound.
#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/tween/tween.h"
#include "platform/ui/pointer_event.h"
#include "sound/audio_type.h"

namespace tw {

class Button;

/// Lifetime: a component on a button's object; its tweens die with it.
class UIButtonEffect : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  static constexpr const char* ClassName = "UIButtonEffect";

  /// Strength of the click punch, per axis.
  Vec3 PunchScaleEff{0.075f, 0.075f, 1};
  /// The button on the same object when left empty.
  Ref<Button> button;
  /// NONE makes the button silent.
  AudioType audioType = AudioType::UI_CLICK_BUTTON;
  /// Play the scale feedback.
  bool hasEffect = true;
  /// The resting scale: the local scale on creation.
  Vec3 defaultScale{1, 1, 1};

  void Awake() override;
  void OnPointerDown(PointerEventData&) override;
  void OnPointerUp(PointerEventData&) override;
  std::string_view TypeName() const override { return ClassName; }

 private:
  void OnClick();
  Tween shrink_;
  Tween punch_;
};

}  // namespace tw

#include "screens/ui_button_effect.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "sound/audio_manager.h"

namespace tw {

void UIButtonEffect::Awake() {
  defaultScale = transform()->localScale();
  if (!button) button = gameObject()->GetComponent<Button>();
  if (Button* b = button.get())
    b->onClick.AddListener(this, &UIButtonEffect::OnClick);
  else
    log::Error("UIButtonEffect on '{}': no button set and none on the object", gameObject()->Path());
}

void UIButtonEffect::OnPointerDown(PointerEventData&) {
  if (!hasEffect) return;
  // A new press takes over from the feedback of the last one.
  shrink_.Kill();
  punch_.Kill();
  shrink_ = Tweens::Scale(transform(), Vec3{-0.05f, -0.05f, -0.05f}, 0.03f).SetRelative();
}

void UIButtonEffect::OnPointerUp(PointerEventData&) {
  if (!hasEffect) return;
  // A shrink still running would otherwise finish after the release and leave the button
  // small when no click follows (the finger slid off).
  shrink_.Kill();
  transform()->SetLocalScale(defaultScale);
}

void UIButtonEffect::OnClick() {
  if (hasEffect) {
    punch_ = Tweens::PunchScale(transform(), PunchScaleEff, 0.1f, 10, 1)
                 .SetLink(this)
                 .OnComplete([this] { transform()->SetLocalScale(defaultScale); });
  }
  if (AudioManager* audio = AudioManager::Instance())
    audio->PlayOnceShoot(audioType, 1);
  else if (audioType != AudioType::NONE)
    log::Warn("UIButtonEffect on '{}': no AudioManager for its click sound", gameObject()->Path());
}

}  // namespace tw

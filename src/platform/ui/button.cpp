#include "platform/ui/button.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"

namespace tw {

void Button::Awake() {
  // A scene with a button needs someone to turn touches into clicks.
  EventSystem::Of(engine());
}

void Button::SetInteractable(bool on) {
  interactable_ = on;
  Refresh();
}

bool Button::IsInteractable() const {
  return interactable_ && gameObject() && CanvasGroup::InteractableAt(*gameObject());
}

bool Button::Click() {
  if (isDestroyed() || !isActiveAndEnabled() || !IsInteractable()) return false;
  Press();
  return true;
}

Graphic* Button::targetGraphic() const {
  if (targetSet_) return target_.get();
  return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

void Button::SetTargetGraphic(Graphic* graphic) {
  if (Graphic* old = targetGraphic(); old && old != graphic) old->SetTint(Color::White());
  target_ = graphic;
  targetSet_ = true;
  Refresh(true);
}

void Button::SetColors(const ColorBlock& colors) {
  colors_ = colors;
  ApplyTint(state_);
}

void Button::OnEnable() { Refresh(true); }

void Button::OnDisable() {
  // Switched off, the button only stops listening: it keeps its normal look.
  pressed_ = hovered_ = false;
  state_ = State::Normal;
  ApplyTint(State::Normal);
}

void Button::LateUpdate() { Refresh(); }  // a CanvasGroup above may have changed

Button::State Button::ComputeState() const {
  if (!IsInteractable()) return State::Disabled;
  // A finger that slid off keeps its press but no longer shows it.
  if (pressed_ && hovered_) return State::Pressed;
  if (hovered_) return State::Highlighted;
  return State::Normal;
}

void Button::Refresh(bool force) {
  if (!isActiveAndEnabled()) return;
  const State s = ComputeState();
  if (s == state_ && !force) return;
  state_ = s;
  ApplyTint(s);
}

void Button::SetTintChildren(bool on) {
  tintChildren_ = on;
  Refresh(true);
}

void Button::ApplyTint(State state) {
  Graphic* g = targetGraphic();
  if (!g && !tintChildren_) return;
  Color c = colors_.normalColor;
  switch (state) {
    case State::Normal: c = colors_.normalColor; break;
    case State::Highlighted: c = colors_.highlightedColor; break;
    case State::Pressed: c = colors_.pressedColor; break;
    case State::Disabled: c = colors_.disabledColor; break;
  }
  const float m = colors_.colorMultiplier;
  const Color tint{c.r * m, c.g * m, c.b * m, c.a * m};
  if (g) g->SetTint(tint);
  if (!tintChildren_ || !gameObject()) return;
  // Faces switched off now are tinted too, so one switched on later matches the rest.
  for (Graphic* child : gameObject()->GetComponentsInChildren<Graphic>(true)) child->SetTint(tint);
}

void Button::OnPointerDown(PointerEventData&) {
  pressed_ = true;
  Refresh();
}

void Button::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  Refresh();
}

void Button::OnPointerEnter(PointerEventData&) {
  hovered_ = true;
  Refresh();
}

void Button::OnPointerExit(PointerEventData&) {
  hovered_ = false;
  Refresh();
}

void Button::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  Press();
}

void Button::Press() { onClick.Invoke(); }

}  // namespace tw

#pragma once
// Button: a UI element that calls its onClick listeners when tapped, with colour feedback.
#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_event.h"

namespace tw {

class Graphic;

/// The tints a button lays over its target graphic in each state.
struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
};

/// Two switches stop a button: `interactable` false ignores taps and shows the disabled
/// tint (a CanvasGroup above with interactable false does the same); the component
/// switched off ignores taps and keeps its normal look. A click is a press and a lift on
/// the same button with no drag in between.
/// Lifetime: a component; its listeners die with the objects they are bound to.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };

  UiEvent onClick;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  /// Interactable, and no CanvasGroup above forbids it.
  bool IsInteractable() const;
  /// Does what a tap on the button would, when a tap could reach it now (the object active,
  /// the component enabled, interactable); returns whether it did. For keys that stand in
  /// for a button, like a phone's back key.
  bool Click();

  /// The graphic the state tints; the Graphic on the same object unless set.
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);
  const ColorBlock& colors() const { return colors_; }
  /// A button drawn from several pictures (faces over a blank, a label on a pill) tints
  /// every graphic under it, so a blocked one looks blocked all over.
  bool tintChildren() const { return tintChildren_; }
  void SetTintChildren(bool on);
  void SetColors(const ColorBlock& colors);
  State state() const { return state_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  void OnPointerDown(PointerEventData&) override;
  void OnPointerUp(PointerEventData&) override;
  void OnPointerClick(PointerEventData&) override;
  void OnPointerEnter(PointerEventData&) override;
  void OnPointerExit(PointerEventData&) override;

  std::string_view TypeName() const override { return "Button"; }

 protected:
  /// What a click does; onClick by default.
  virtual void Press();

 private:
  State ComputeState() const;
  void Refresh(bool force = false);
  void ApplyTint(State state);

  bool interactable_ = true;
  bool tintChildren_ = false;
  ColorBlock colors_{};
  Ref<Graphic> target_;
  bool targetSet_ = false;
  bool pressed_ = false;
  bool hovered_ = false;
  State state_ = State::Normal;
};

}  // namespace tw

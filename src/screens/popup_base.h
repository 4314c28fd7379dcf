#pragma once
// PopupBase: the base of every dialog drawn over the screens, with the pop-in of its panel.
#include <functional>

#include "platform/core/ref.h"
#include "screens/view_base.h"

namespace tw {

class RectTransform;

/// Lifetime: a component of the game scene, shown and hidden by activation. Overrides of
/// OnShow call the base first and then fill their content.
class PopupBase : public ViewBase {
 public:
  /// The panel the appear animation scales; optional.
  Ref<RectTransform> mainPanel;
  /// The panel pops in when the popup is enabled.
  bool isAnim = true;
  /// The popup runs its enable and disable steps.
  bool isStack = true;
  /// Called when the appear animation ends.
  std::function<void()> OnAppearDone;
  /// Called once when the popup is disabled, then cleared.
  std::function<void()> actionCloseBase;
  /// Called by DestroyPopup.
  std::function<void()> OnClosePopup;

  /// The last step of enabling; no visible effect by default.
  virtual void OnStart() {}
  /// Activates the popup (which runs the enable step at once), then sets the panel to
  /// 1.2 times its size and settles it back to 1 over 0.2 s.
  virtual void OnShow();
  /// Deactivates the popup.
  virtual void OnHide();
  virtual void ActionDoOff() {}
  /// Scales the panel from 0 to 1 over 0.5 s of real time with an out-back ease, then
  /// calls OnAppearDone; without a panel calls it at once. Nothing unless isAnim.
  virtual void DoAppear();

  /// Calls OnClosePopup and destroys the popup's object. Nothing in the game calls it.
  void DestroyPopup();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tw

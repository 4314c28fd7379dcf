#pragma once
// ScreenBase: the base of every full-screen view.
#include "screens/view_base.h"

namespace tw {

/// Lifetime: a component of the game scene, shown and hidden by activation; never
/// created or destroyed while the game runs. Overrides of OnShow and OnHide call the base
/// first.
class ScreenBase : public ViewBase {
 public:
  /// Activates the screen's object.
  virtual void OnShow();
  /// Deactivates it.
  virtual void OnHide();
};

}  // namespace tw

/*
 * Shows and hides by activation, reported as a screen.
 */
#include "screens/screen_base.h"

namespace tw {

void ScreenBase::OnShow() { ActivateAndReport(ViewKind::Screen); }

void ScreenBase::OnHide() { DeactivateAndReport(ViewKind::Screen); }

}  // namespace tw

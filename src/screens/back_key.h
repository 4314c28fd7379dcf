#pragma once
// The back key (Escape on the desktop, the back button of a phone).
namespace tw {

class Engine;

/// One back press goes to the view on top: the popup shown last while any popup is
/// visible, which keeps a dialog modal, else the screen shown last. Returns whether that
/// view had a back action.
bool SendBackKey();

/// Called once a frame by the screen manager: SendBackKey when the key went down, unless
/// a layer over the views (UiHooks::backKeyOverViews) takes it first.
bool DispatchBackKey(Engine& engine);

}  // namespace tw

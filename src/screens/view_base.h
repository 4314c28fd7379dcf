#pragma once
// What screens and popups share: a class name as registry key, the init and release
// hooks their managers call, showing and hiding by activation, and the back key.
#include <cstdint>
#include <string>

#include "game_core/ui_hooks.h"
#include "platform/core/component.h"

namespace tw {

class Button;

/// Lifetime: a component of the game scene; lives as long as that scene.
class ViewBase : public Component {
 public:
  /// Called once by the manager at start.
  virtual void OnInit() {}
  /// Called by the manager when it is destroyed.
  virtual void OnRelease() {}
  /// The view's class name, which is its registry key.
  virtual const std::string& GetName() const;

  /// The back key (Escape, a phone's back button) while this is the view shown last.
  /// Returns whether it did something; by default it clicks the view's back button.
  virtual bool OnBackKey();
  /// The button the back key stands for (a back or close button), or null for none.
  virtual Button* BackButton() const { return nullptr; }
  /// When this view was last shown, on its engine's show clock; 0 if never.
  std::uint64_t showStamp() const { return showStamp_; }

 protected:
  /// Activates the view's object and reports the show; every show counts, a repeated one too.
  void ActivateAndReport(ViewKind kind);
  /// Deactivates the view's object; reports the hide only when the view was visible.
  void DeactivateAndReport(ViewKind kind);

 private:
  mutable std::string name_;
  std::uint64_t showStamp_ = 0;
};

}  // namespace tw

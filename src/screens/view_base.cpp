#include "screens/view_base.h"

#include <typeinfo>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_raycaster.h"
#include "screens/class_name.h"

namespace tw {

const std::string& ViewBase::GetName() const {
  if (name_.empty()) name_ = ClassNameOf(typeid(*this));
  return name_;
}

namespace {
// Whether a finger at the button's centre would land on it rather than on whatever covers it.
bool FingerReaches(Engine& engine, const GameObject& button) {
  const auto centre = ScreenCentreOf(button);
  if (!centre) return false;
  for (const GameObject* hit = EventSystem::Of(engine).Raycast(*centre); hit; hit = hit->parent())
    if (hit == &button) return true;
  return false;
}

// Only the order of shows matters, so one counter serves every engine of the process.
std::uint64_t NextShowStamp() {
  static std::uint64_t stamp = 0;
  return ++stamp;
}
}  // namespace

// The key stands for a finger on the back button, so it must not do what a finger cannot: while
// the in-game cover hides the screen during a level change, a press there would hide the
// screen and still let the level load behind whatever was shown instead.
bool ViewBase::OnBackKey() {
  Button* back = BackButton();
  return back && FingerReaches(engine(), *back->gameObject()) && back->Click();
}

void ViewBase::ActivateAndReport(ViewKind kind) {
  showStamp_ = NextShowStamp();
  gameObject()->SetActive(true);
  if (UiHooks* hooks = UiHooks::Find(engine())) hooks->Report(ViewChange{kind, GetName(), true});
}

void ViewBase::DeactivateAndReport(ViewKind kind) {
  const bool wasVisible = gameObject()->activeInHierarchy();
  gameObject()->SetActive(false);
  if (!wasVisible) return;
  if (UiHooks* hooks = UiHooks::Find(engine())) hooks->Report(ViewChange{kind, GetName(), false});
}

}  // namespace tw

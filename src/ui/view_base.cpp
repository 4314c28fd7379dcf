/*
 * Gives views their name, their answer to the back key, and the show and hide steps that report to
 * UiHooks.
 */
#include "ui/view_base.h"

#include <typeinfo>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "ui/class_name.h"

namespace tw {

const std::string& ViewBase::GetName() const {
  // typeid(*this) yields the derived class, so one lookup here serves every view; the result is
  // kept for later calls.
  if (name_.empty()) name_ = ClassNameOf(typeid(*this));
  return name_;
}

bool ViewBase::OnBackKey() {
  Button* back = BackButton();
  return back && back->Click();
}

namespace {
// Only the order of shows matters, so one counter serves every engine of the process.
std::uint64_t NextShowStamp() {
  static std::uint64_t stamp = 0;
  return ++stamp;
}
}  // namespace

void ViewBase::ActivateAndReport(ViewKind kind) {
  showStamp_ = NextShowStamp();
  gameObject()->SetActive(true);
  if (UiHooks* hooks = UiHooks::Find(engine())) hooks->Report(ViewChange{kind, GetName(), true});
}

void ViewBase::DeactivateAndReport(ViewKind kind) {
  // Read before SetActive(false), which would make it false. Hiding a view that is already hidden,
  // or whose parent is inactive, reports nothing.
  const bool wasVisible = gameObject()->activeInHierarchy();
  gameObject()->SetActive(false);
  if (!wasVisible) return;
  if (UiHooks* hooks = UiHooks::Find(engine())) hooks->Report(ViewChange{kind, GetName(), false});
}

}  // namespace tw

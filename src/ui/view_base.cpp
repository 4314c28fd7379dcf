#include "ui/view_base.h"

#include <typeinfo>

#include "platform/core/game_object.h"
#include "ui/class_name.h"

namespace tw {

const std::string& ViewBase::GetName() const {
  if (name_.empty()) name_ = ClassNameOf(typeid(*this));
  return name_;
}

void ViewBase::ActivateAndReport(ViewKind kind) {
  UiHooks& hooks = UiHooks::Of(engine());
  showStamp_ = hooks.NextShowStamp();
  gameObject()->SetActive(true);
  hooks.Report(ViewChange{kind, GetName(), true});
}

void ViewBase::DeactivateAndReport(ViewKind kind) {
  const bool wasVisible = gameObject()->activeInHierarchy();
  gameObject()->SetActive(false);
  if (wasVisible) UiHooks::Of(engine()).Report(ViewChange{kind, GetName(), false});
}

}  // namespace tw

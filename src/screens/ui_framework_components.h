#pragma once
// Registers the screen and popup framework and the sound service with the content loader.
#include "platform/content/component_type.h"
#include "platform/core/transform.h"
#include "screens/popup_base.h"

namespace tw {

class ComponentRegistry;

/// Safe to call more than once.
void RegisterUiFrameworkComponents(ComponentRegistry& registry);

/// The fields every popup takes; a concrete popup's registration starts with them.
template <class P>
ComponentType<P>& PopupBaseFields(ComponentType<P>& type) {
  static_assert(std::is_base_of_v<PopupBase, P>);
  return type.Optional("mainPanel", &PopupBase::mainPanel)
      .Field("isAnim", &PopupBase::isAnim)
      .Field("isStack", &PopupBase::isStack);
}

}  // namespace tw

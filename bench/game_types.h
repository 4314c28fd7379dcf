#pragma once
// The benchmarks that build real levels need every component type the content names.
#include "app/game_components.h"
#include "platform/content/component_registry.h"
#include "platform/platform_setup.h"

namespace tw::bench {

inline void RegisterGameTypesOnce() {
  static const bool done = [] {
    RegisterPlatformComponents(ComponentRegistry::Default());
    app::RegisterGameComponents(ComponentRegistry::Default());
    return true;
  }();
  (void)done;
}

}  // namespace tw::bench

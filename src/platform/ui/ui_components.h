#pragma once
// Content registration of the UI components.

namespace tw {

class ComponentRegistry;

/// Call once at start-up, before any scene or template loads; calling again is harmless.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace tw

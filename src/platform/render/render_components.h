#pragma once
// Content registration of the rendering components.

namespace tw {

class ComponentRegistry;

/// Call once at start-up, before any scene or template loads; calling again is harmless.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace tw

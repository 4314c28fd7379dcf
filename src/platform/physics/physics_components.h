#pragma once
// Content registration of the 2D physics components.

namespace tw {

class ComponentRegistry;

/// Call once at start-up, before any scene or template loads; calling again is harmless.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace tw

#pragma once
// Content registration of the start, home, level-list and shop screens, their popups and
// the dog-rescue stand-in scene.

namespace tw {

class ComponentRegistry;

/// Call once at start-up, before any scene or template loads.
void RegisterHomeScreenComponents(ComponentRegistry& registry);

}  // namespace tw

#pragma once
// Every component type of the game itself, for the registry all content loads with.

namespace tw {
class ComponentRegistry;
}

namespace tw::app {

/// Call once at start-up, after the platform's types, before any content loads.
void RegisterGameComponents(ComponentRegistry& registry);

}  // namespace tw::app

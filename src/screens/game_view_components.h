#pragma once
// Registers the in-game screen, the result and tips popups and the scene's view builder
// with the content loader.

namespace tw {

class ComponentRegistry;

/// Call once at start-up, after the screen framework's types.
void RegisterGameViewComponents(ComponentRegistry& registry);

}  // namespace tw

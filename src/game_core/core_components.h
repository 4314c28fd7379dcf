#pragma once
// Registers the game core's components with the content loader.
namespace tw {

class ComponentRegistry;

/// Safe to call more than once.
void RegisterCoreComponents(ComponentRegistry& registry);

}  // namespace tw

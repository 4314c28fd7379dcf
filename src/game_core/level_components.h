#pragma once
// Registers the level lifecycle, level items, input dispatch and catalogues with the
// content loader.
namespace tw {

class ComponentRegistry;

/// Safe to call more than once; call before any scene or template loads.
void RegisterLevelComponents(ComponentRegistry& registry);

}  // namespace tw

#pragma once
// Registers the pool and feedback helper components with the content loader.
namespace tw {

class ComponentRegistry;

/// Safe to call more than once.
void RegisterCoreHelperComponents(ComponentRegistry& registry);

}  // namespace tw

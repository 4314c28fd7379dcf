#pragma once
// Content registration of the localisation service and components.

namespace tw {

class ComponentRegistry;

/// Call once at start-up, before any scene or template loads.
void RegisterLocalisationComponents(ComponentRegistry& registry);

}  // namespace tw

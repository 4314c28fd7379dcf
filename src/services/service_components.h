#pragma once
// Registers the rewarded-ad, analytics and analytics start-up services with the content
// loader.

namespace tw {

class ComponentRegistry;

/// Call once at start-up, before any content loads.
void RegisterServiceComponents(ComponentRegistry& registry);

}  // namespace tw

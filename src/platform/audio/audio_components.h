#pragma once
// Content registration of the audio components.

namespace tw {

class ComponentRegistry;

/// Call once at start-up, before any scene or template loads.
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace tw

#pragma once
// Connects the engine's subsystems that must not know each other: physics asks rendering
// what is drawn on top, input maps window points through the letterboxed screen.

namespace tw {

class ComponentRegistry;
class Engine;
class Window;

/// Registers every platform component type (rendering, UI, physics, audio) with the
/// content loader. Call before any content loads; calling again changes nothing.
void RegisterPlatformComponents(ComponentRegistry& registry);

/// Call once per engine, before the first frame. Safe headless.
void ConnectSubsystems(Engine& engine);
/// The desktop window's events reach input, and its size scales touch positions.
void ConnectWindow(Engine& engine, Window& window);

}  // namespace tw

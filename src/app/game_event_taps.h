#pragma once
// Passes what the game does (screens, popups, sounds, levels, brains, analytics, toasts,
// ad steps) to EmitGameEvent, so whoever taps the events (the scenario runner) sees them.
namespace tw {
class Engine;
struct LocalServiceKits;
}

namespace tw::app {

/// Once per engine, from StartUp; costs one check per event while nobody taps them.
void ConnectGameEventTaps(Engine& engine, const LocalServiceKits& kits);

}  // namespace tw::app

#pragma once
// The desktop front end: a window, the engine at real frame time, until the window closes.
#include <string_view>

#include "app/options.h"
#include "app/scenario/scenario_runner.h"

namespace tw {
class Engine;
}

namespace tw::app {

/// The engine's own showcase scene: it needs none of the game's services.
inline constexpr const char* kSampleScene = "sample";

/// Adds every scene the binary knows to the engine's build list: "loading" (index 0),
/// "game" (1), "dogrescue", then the sample.
void RegisterScenes(Engine& engine);
/// How scenarios run the real game: its scenes, its start-up, every line of its log;
/// `fromNotification` starts it as a press on a shown reminder does, and `language` (EN, IDN,
/// INDIA or BRA; empty for none) is the store's language unless the scenario sets one.
ScenarioSetup GameScenarioSetup(bool fromNotification = false, std::string_view language = {});
/// Returns the process exit code: 0 after a normal quit, 1 when no window can be opened.
int RunWindowed(const Options& options);

}  // namespace tw::app

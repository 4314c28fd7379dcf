#pragma once
// The desktop front end: a window, the engine at real frame time, until the window closes.
#include "app/options.h"

namespace tw {
class Engine;
}

namespace tw::app {

/// Adds every scene the binary knows to the engine's build list.
void RegisterScenes(Engine& engine);
/// Returns the process exit code: 0 after a normal quit, 1 when no window can be opened.
int RunWindowed(const Options& options);

}  // namespace tw::app

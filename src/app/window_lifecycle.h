#pragma once
// The desktop window as the phone's app switcher: closing it quits the app, minimising sends
// it to the background, and the window's focus is the app's.
namespace tw {
class Engine;
class Window;
}  // namespace tw

namespace tw::app {

/// Replaces the window's quit, minimise and focus handlers so that they raise the device's
/// app lifecycle. Closing (or the desktop's quit) raises the app's quit and asks the engine to
/// stop; minimising raises pause, restoring raises resume. Once the engine is gone the
/// handlers reach nothing, so a window that outlives it can still be closed.
void ConnectWindowLifecycle(Engine& engine, Window& window);

}  // namespace tw::app

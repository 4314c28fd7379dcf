/*
 * Forwards the window's quit, minimise and focus callbacks to the device's app lifecycle, each
 * holding only a watch on the engine and locking it anew at every call.
 */
#include "app/window_lifecycle.h"

#include "platform/core/engine.h"
#include "platform/core/engine_watch.h"
#include "platform/log/log.h"
#include "platform/os/device.h"
#include "platform/render/window.h"

namespace tw::app {

void ConnectWindowLifecycle(Engine& engine, Window& window) {
  // The window closes once (it ignores a second close), so quit and its save happen once.
  window.SetQuitHandler([watched = EngineWatch::Of(engine)] {
    const auto live = watched.lock();
    if (!live) return;
    // Lifecycle handlers hear of the quit before the engine is asked to stop.
    Device::Of(*live).lifecycle().RaiseQuit();
    live->Quit();
  });
  window.SetMinimizeHandler([watched = EngineWatch::Of(engine)](bool minimized) {
    const auto live = watched.lock();
    if (!live) return;
    log::Info("window {}", minimized ? "minimised" : "restored");
    // Minimising passes true, restoring false.
    Device::Of(*live).lifecycle().RaisePause(minimized);
  });
  window.SetFocusHandler([watched = EngineWatch::Of(engine)](bool focused) {
    if (const auto live = watched.lock()) Device::Of(*live).lifecycle().RaiseFocus(focused);
  });
}

}  // namespace tw::app

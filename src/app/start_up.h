#pragma once
// The game's start-up wiring, in one place for the window, headless runs and scenarios:
// the core services on the engine's preferences store, the service kits, one network
// reachability for everything that asks, and the application's pause, focus and quit.
namespace tw {
class Engine;
}

namespace tw::app {

struct StartUpOptions {
  /// Keep every log line once progress loads (a shipped game silences its log then).
  bool keepLog = false;
  /// Take the local ad network's fill and timings from the device's ad settings (a
  /// scenario's "ads") instead of the settings file.
  bool adsFromDevice = false;
  /// No window: reminders are reported as `notification` events instead of delivered.
  bool headless = false;
  /// The game was started from a shown reminder (`--from-notification`).
  bool fromNotification = false;
};

/// Wires `engine` up once; later calls change nothing. Call after the data folder, the
/// device's clock, network and ad settings are chosen and before the first scene loads.
/// Throws PrefsError or AnalyticsError when the data folder cannot hold the stores.
void StartUp(Engine& engine, const StartUpOptions& options = {});

}  // namespace tw::app

#pragma once
// The level workbench's watch: rebuilds the open level in place when a file it was built
// from changes, and keeps the last good level playing under an error while one does not load.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/workbench/level_address.h"
#include "platform/os/file_watcher.h"

namespace tw {
class Engine;
}

namespace tw::app {

struct LevelWatchOptions {
  /// Null: inotify where there is one, else polling.
  std::unique_ptr<FileWatcher> watcher;
  /// Game seconds (unscaled) with no further change before the rebuild, so that an editor's
  /// save in several writes is read once, whole.
  double settleSeconds = 0.1;
};

/// Starts watching `level` (opened with OpenLevelWhenReady) in the content folder in force.
/// Lifetime: an engine system, checking once a frame without blocking.
void WatchLevel(Engine& engine, const LevelAddress& level, LevelWatchOptions options = {});

/// What the watch did last, for tests and tools.
struct LevelWatchState {
  /// Content paths watched now; empty until the level is first on screen.
  std::vector<std::string> sources;
  int rebuilds = 0;
  /// Edits that did not load.
  int failures = 0;
  /// The error on screen, or empty.
  std::string error;
};
/// Null when the engine has no watch.
const LevelWatchState* WatchStateOf(const Engine& engine);

}  // namespace tw::app

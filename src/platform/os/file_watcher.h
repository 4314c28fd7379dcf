#pragma once
// FileWatcher: tells which of a set of files changed, without a thread and without blocking.
// Whoever owns it asks once a frame; on Linux the answer comes from inotify, elsewhere (or
// where inotify cannot be had) from comparing each file's size and modification time.
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace tw {

/// Lifetime: owned by whoever watches; closes its inotify descriptor when destroyed.
class FileWatcher {
 public:
  enum class Backend { Inotify, Polling };

  /// Inotify where the system has it, else polling. `pollEvery` is the least time between
  /// two looks of the polling backend, so asking every frame costs a clock read.
  static std::unique_ptr<FileWatcher> Create(std::chrono::milliseconds pollEvery = std::chrono::milliseconds(200));
  /// Always the polling backend: for systems without inotify, and for its tests.
  static std::unique_ptr<FileWatcher> CreatePolling(std::chrono::milliseconds pollEvery);

  virtual ~FileWatcher() = default;
  virtual Backend backend() const = 0;
  /// Watches exactly these files from now on. A file that does not exist yet is watched for
  /// its coming; its folder must exist for inotify to see it.
  virtual void Watch(const std::vector<std::filesystem::path>& files) = 0;
  /// The watched files written, replaced, created or removed since the last call, each
  /// once. Never blocks.
  virtual std::vector<std::filesystem::path> Changed() = 0;
};

}  // namespace tw

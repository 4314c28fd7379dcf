#pragma once
// WalSyncer: makes the commits of a WAL-mode SQLite file durable on a thread of its own, so
// that the thread that commits does not wait for the disk. The committing connection runs with
// synchronous=NORMAL and no automatic checkpoint: its commit is a write into the log, which a
// killed process keeps (the kernel holds it) and a power cut may not. This thread syncs the
// log after commits, which makes every commit before the sync survive a power cut, and folds
// the log into the database now and then to keep it short.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct sqlite3;
struct sqlite3_file;

namespace tw {

/// Lifetime: opens its own connection to the file and starts its thread at construction; the
/// destructor makes whatever was committed before it durable, then stops the thread.
class WalSyncer {
 public:
  /// `file` is a database that its writer has already put in WAL mode. Throws
  /// std::runtime_error naming the file when it cannot be opened.
  explicit WalSyncer(const std::filesystem::path& file);
  ~WalSyncer();
  WalSyncer(const WalSyncer&) = delete;
  WalSyncer& operator=(const WalSyncer&) = delete;

  /// The writer committed: bring it to the disk soon. Never waits for the disk.
  void Committed();
  /// Blocks until every commit announced before this call is durable; the failure instead
  /// when the disk refused the attempt, begun after this call, that would have covered it.
  std::optional<std::string> WaitUntilDurable();
  /// A failure of a background attempt since the last call, once; later commits retry.
  std::optional<std::string> TakeFailure();

 private:
  void Work();
  std::optional<std::string> SyncOnce();

  std::filesystem::path file_;
  sqlite3* conn_ = nullptr;
  sqlite3_file* log_ = nullptr;  // conn_'s own handle on the log; worker thread only
  std::mutex mutex_;
  std::condition_variable changed_;
  std::uint64_t asked_ = 0;    // commits announced
  std::uint64_t durable_ = 0;  // of those, the ones known to be on the disk
  std::uint64_t failedAt_ = 0; // the last announcement an attempt failed for
  std::string failure_;
  bool failureTaken_ = true;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace tw

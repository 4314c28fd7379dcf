#include "platform/storage/wal_syncer.h"

#include <sqlite3.h>

#include <chrono>
#include <stdexcept>

namespace tw {

namespace {

constexpr int kBusyTimeoutMs = 5000;
// The log is folded into the database once it is this long (about a thousand pages, as
// SQLite itself would).
constexpr sqlite3_int64 kCheckpointBytes = 4 << 20;
// After a failure, how long before the same commits are tried again unasked.
constexpr auto kRetryAfterFailure = std::chrono::milliseconds(200);

}  // namespace

WalSyncer::WalSyncer(const std::filesystem::path& file) : file_(file) {
  if (sqlite3_open_v2(file.c_str(), &conn_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    const std::string why = conn_ ? sqlite3_errmsg(conn_) : "out of memory";
    sqlite3_close_v2(conn_);
    throw std::runtime_error(file.string() + ": cannot open for syncing: " + why);
  }
  sqlite3_busy_timeout(conn_, kBusyTimeoutMs);
  // This connection's checkpoints do the syncing, whatever the writer's setting.
  sqlite3_exec(conn_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  worker_ = std::thread([this] { Work(); });
}

WalSyncer::~WalSyncer() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  worker_.join();
  sqlite3_close_v2(conn_);
}

void WalSyncer::Committed() {
  {
    std::lock_guard lock(mutex_);
    ++asked_;
  }
  changed_.notify_all();
}

std::optional<std::string> WalSyncer::WaitUntilDurable() {
  std::unique_lock lock(mutex_);
  // An attempt of its own, begun after this call: an earlier failure says nothing of now.
  const std::uint64_t target = ++asked_;
  changed_.notify_all();
  changed_.wait(lock, [&] { return durable_ >= target || failedAt_ >= target; });
  if (durable_ >= target) return std::nullopt;
  failureTaken_ = true;
  return failure_;
}

std::optional<std::string> WalSyncer::TakeFailure() {
  std::lock_guard lock(mutex_);
  if (failureTaken_) return std::nullopt;
  failureTaken_ = true;
  return failure_;
}

void WalSyncer::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [&] { return stop_ || asked_ > durable_; });
    if (asked_ == durable_) break;  // stopping, with nothing left to sync
    const std::uint64_t target = asked_;
    lock.unlock();
    const std::optional<std::string> failure = SyncOnce();
    lock.lock();
    if (!failure) {
      durable_ = target;
    } else {
      failedAt_ = target;
      failure_ = *failure;
      failureTaken_ = false;
    }
    changed_.notify_all();
    if (failure) {
      // Stopping after a failure gives up: the disk said no, and the writer is closing.
      if (stop_) break;
      changed_.wait_for(lock, kRetryAfterFailure, [&] { return stop_ || asked_ > target; });
    }
  }
}

std::optional<std::string> WalSyncer::SyncOnce() {
  if (!log_) {
    // The connection opens its handle on the log with its first read.
    if (sqlite3_exec(conn_, "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK)
      return file_.string() + ": cannot read it to reach its log: " + sqlite3_errmsg(conn_);
    sqlite3_file* log = nullptr;
    if (sqlite3_file_control(conn_, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK || !log || !log->pMethods)
      return file_.string() + ": has no log to bring to the disk";
    log_ = log;
  }
  // The writer's commits are in the kernel's copy of the log: syncing this connection's handle
  // on the same file puts them on the disk.
  if (log_->pMethods->xSync(log_, SQLITE_SYNC_NORMAL) != SQLITE_OK)
    return file_.string() + ": cannot bring the log to the disk";
  // Checkpoints are rare: after one the writer starts the log over, and that first write
  // waits for the disk on the writer's thread.
  sqlite3_int64 size = 0;
  if (log_->pMethods->xFileSize(log_, &size) == SQLITE_OK && size > kCheckpointBytes) {
    const int rc = sqlite3_wal_checkpoint_v2(conn_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
      return file_.string() + ": cannot fold the log into the database: " + sqlite3_errmsg(conn_);
  }
  return std::nullopt;
}

}  // namespace tw

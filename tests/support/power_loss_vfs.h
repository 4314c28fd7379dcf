#pragma once
// A test-only SQLite VFS over the default one that plays a power cut: it remembers what each
// write, and each truncate, replaced since its file was last synced, and once the power has
// gone it puts the disk back the way a machine would find it after the reboot.
#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tw::test {

/// Lifetime: while it lives it is SQLite's default VFS; destruction makes the previous
/// default the default again. One at a time; every connection opened through it must be
/// closed before it goes. Connections on several threads may use it at once.
class PowerLossVfs {
 public:
  /// What the disk keeps of the writes that no sync covered.
  enum class Cut {
    DropUnsynced,  // none of them
    TearLast,      // none, except the first half of the last one, whose rest is lost
  };

  PowerLossVfs();
  ~PowerLossVfs();
  PowerLossVfs(const PowerLossVfs&) = delete;
  PowerLossVfs& operator=(const PowerLossVfs&) = delete;

  /// Writes, truncates and syncs so far, counted from 1: the points a cut can fall on.
  int events() const { return events_; }
  /// The power goes just before event `n`: that event and everything after it that would
  /// reach the disk (writes, truncates, syncs, deletes) fails with an I/O error.
  void CutBefore(int n) { cutAt_ = n; }
  bool powerGone() const { return cutAt_ > 0 && events_ >= cutAt_; }
  /// Rewrites the files as the disk holds them after the cut. Call once every connection
  /// through this VFS is closed.
  void RestoreDisk(Cut mode);
  /// Unsynced writes and truncates waiting to be thrown away.
  std::size_t unsynced() const { return undo_.size(); }
  /// Syncs asked for so far: each one is a wait for the disk.
  int syncs() const { return syncs_; }
  /// Of those, the ones asked for on the thread that made this VFS.
  int syncsOnMakersThread() const { return makersSyncs_; }

  // The shim's file and method glue reaches these; not for tests.
  struct Undo {
    std::string path;
    std::int64_t offset = 0;
    std::int64_t sizeBefore = 0;  // the file's size before
    std::string before;           // the bytes that were there, up to the old end
    std::string written;          // what a write put down; empty for a truncate
  };
  sqlite3_vfs* real() const { return real_; }
  /// Counts one event; false when the power has gone for it.
  bool Event();
  void Remember(Undo undo) { undo_.push_back(std::move(undo)); }
  void Synced(const std::string& path);
  void CountSync() {
    ++syncs_;
    if (std::this_thread::get_id() == maker_) ++makersSyncs_;
  }
  void Deleted(const std::string& path) { Synced(path); }
  /// Held across each write, truncate, sync and delete, so that what one remembers is what
  /// it did while another thread's waits.
  std::unique_lock<std::recursive_mutex> Hold() { return std::unique_lock(mutex_); }

 private:
  sqlite3_vfs vfs_{};
  sqlite3_vfs* real_ = nullptr;
  // Read by the test while another thread's connection may be counting.
  std::atomic<int> events_{0};
  std::atomic<int> cutAt_{0};
  std::atomic<int> syncs_{0};
  std::atomic<int> makersSyncs_{0};
  std::thread::id maker_ = std::this_thread::get_id();
  std::recursive_mutex mutex_;
  std::vector<Undo> undo_;
};

}  // namespace tw::test

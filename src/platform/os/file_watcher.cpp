#include "platform/os/file_watcher.h"

#include <algorithm>
#include <map>
#include <set>
#include <system_error>

#if defined(__linux__)
#include <errno.h>
#include <sys/inotify.h>
#include <unistd.h>
#endif

#include "platform/log/log.h"

namespace tw {

namespace {

namespace fs = std::filesystem;

fs::path Normal(const fs::path& p) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(p, ec);
  return (ec ? p : absolute).lexically_normal();
}

void AddOnce(std::vector<fs::path>& list, const fs::path& p) {
  if (std::find(list.begin(), list.end(), p) == list.end()) list.push_back(p);
}

/// What the polling backend compares: a file that appears, goes, grows or is written again.
struct Stamp {
  bool exists = false;
  std::uintmax_t size = 0;
  fs::file_time_type written{};
  bool operator==(const Stamp&) const = default;
};

Stamp StampOf(const fs::path& p) {
  Stamp s;
  std::error_code ec;
  const auto status = fs::status(p, ec);
  if (ec || !fs::exists(status)) return s;
  s.exists = true;
  s.size = fs::is_regular_file(status) ? fs::file_size(p, ec) : 0;
  s.written = fs::last_write_time(p, ec);
  return s;
}

class PollingWatcher final : public FileWatcher {
 public:
  explicit PollingWatcher(std::chrono::milliseconds every) : every_(every) {}
  Backend backend() const override { return Backend::Polling; }

  void Watch(const std::vector<fs::path>& files) override {
    std::map<fs::path, Stamp> next;
    for (const fs::path& f : files) {
      const fs::path p = Normal(f);
      // A file watched before keeps its stamp, so a change between the two calls is not lost.
      auto old = stamps_.find(p);
      next[p] = old != stamps_.end() ? old->second : StampOf(p);
    }
    stamps_ = std::move(next);
  }

  std::vector<fs::path> Changed() override {
    std::vector<fs::path> changed;
    const auto now = std::chrono::steady_clock::now();
    if (looked_ && now - lastLook_ < every_) return changed;
    looked_ = true;
    lastLook_ = now;
    for (auto& [path, stamp] : stamps_) {
      const Stamp current = StampOf(path);
      if (current == stamp) continue;
      stamp = current;
      changed.push_back(path);
    }
    return changed;
  }

 private:
  std::chrono::milliseconds every_;
  std::chrono::steady_clock::time_point lastLook_{};
  bool looked_ = false;
  std::map<fs::path, Stamp> stamps_;
};

#if defined(__linux__)

// Editors save in place (a close after writing) or write a new file and rename it over the
// old one (a move into the folder); either way the folder is watched, not the file, since
// a file replaced by a rename would take its watch with it.
constexpr std::uint32_t kFolderEvents =
    IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

class InotifyWatcher final : public FileWatcher {
 public:
  explicit InotifyWatcher(int fd) : fd_(fd) {}
  ~InotifyWatcher() override { close(fd_); }
  Backend backend() const override { return Backend::Inotify; }

  void Watch(const std::vector<fs::path>& files) override {
    // Events already queued belong to the old set; read them first so none is lost.
    Drain();
    files_.clear();
    std::set<fs::path> folders;
    for (const fs::path& f : files) {
      const fs::path p = Normal(f);
      files_.insert(p);
      folders.insert(p.parent_path());
    }
    for (auto it = folders_.begin(); it != folders_.end();) {
      if (!folders.count(it->second)) {
        inotify_rm_watch(fd_, it->first);
        it = folders_.erase(it);
      } else {
        ++it;
      }
    }
    for (const fs::path& folder : folders) {
      const bool watched = std::any_of(folders_.begin(), folders_.end(), [&](auto& w) { return w.second == folder; });
      if (watched) continue;
      const int wd = inotify_add_watch(fd_, folder.c_str(), kFolderEvents);
      if (wd < 0) {
        log::Warn("cannot watch the folder '{}': {}", folder.string(), std::generic_category().message(errno));
        continue;
      }
      folders_[wd] = folder;
    }
  }

  std::vector<fs::path> Changed() override {
    Drain();
    std::vector<fs::path> changed;
    changed.swap(pending_);
    return changed;
  }

 private:
  void Drain() {
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
      const ssize_t n = read(fd_, buffer, sizeof buffer);
      if (n <= 0) return;  // EAGAIN: nothing more now
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        auto folder = folders_.find(e->wd);
        if (folder == folders_.end()) continue;
        if (e->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) {
          // The folder itself went: every watched file in it changed.
          for (const fs::path& f : files_)
            if (f.parent_path() == folder->second) AddOnce(pending_, f);
          if (e->mask & IN_IGNORED) folders_.erase(folder);
          continue;
        }
        if (e->len == 0) continue;
        const fs::path file = folder->second / e->name;
        if (files_.count(file)) AddOnce(pending_, file);
      }
    }
  }

  int fd_;
  std::map<int, fs::path> folders_;
  std::set<fs::path> files_;
  std::vector<fs::path> pending_;
};

#endif

}  // namespace

std::unique_ptr<FileWatcher> FileWatcher::Create(std::chrono::milliseconds pollEvery) {
#if defined(__linux__)
  const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd >= 0) return std::make_unique<InotifyWatcher>(fd);
  log::Info("inotify is not available ({}); files are watched by polling",
            std::generic_category().message(errno));
#endif
  return CreatePolling(pollEvery);
}

std::unique_ptr<FileWatcher> FileWatcher::CreatePolling(std::chrono::milliseconds pollEvery) {
  return std::make_unique<PollingWatcher>(pollEvery);
}

}  // namespace tw

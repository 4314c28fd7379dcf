#pragma once
// What the reminder tests stand on: recording stand-ins for systemd-run and systemctl put
// first on PATH, a private session bus, and a desktop notification service on it that
// records what it is asked to show and close.
#include <dbus/dbus.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace tw::test {

/// Sets an environment variable for the scope, then puts back what was there.
class ScopedEnv {
 public:
  // The old value is copied before setenv, which may invalidate the pointer from getenv. The name
  // is kept as a bare pointer and must outlive this object, as a string literal does.
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  // A variable that did not exist is removed again rather than left empty. Scopes on the same
  // variable must end in reverse order to bring back the first value.
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  // A copy would restore the variable a second time, at the wrong moment.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

/// systemd-run and systemctl that only write down their argument vectors, one word a line,
/// and succeed, unless the file `failFlag()` exists.
class RecordingSystemd {
 public:
  RecordingSystemd() : path_("PATH", (dir_.path() / "bin").string() + ":" + std::getenv("PATH")) {
    std::filesystem::create_directories(dir_.path() / "bin");
    for (const char* tool : {"systemd-run", "systemctl"}) {
      const auto file = dir_.path() / "bin" / tool;
      // Running "systemctl --user stop" appends the lines systemctl, --user, stop and --end--. The
      // call is logged before the fail flag is tested, so a call that exits with 3 is recorded
      // too.
      std::ofstream(file) << "#!/bin/sh\n"
                          << "{ echo " << tool << "; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; echo --end--; } >> '"
                          << log().string() << "'\n"
                          << "[ -e '" << failFlag().string() << "' ] && exit 3\nexit 0\n";
      // Without the execute bit the script could not be run from PATH.
      std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    }
  }
  std::filesystem::path log() const { return dir_.path() / "calls.log"; }
  // Looked up on each call, so a test can create the file to make calls fail and remove it to let
  // them succeed again.
  std::filesystem::path failFlag() const { return dir_.path() / "fail"; }

  /// Every call so far, each as its whole argument vector; then forgets them.
  std::vector<std::vector<std::string>> TakeCalls() {
    std::vector<std::vector<std::string>> calls;
    // With no call since the last take there is no log, the stream fails to open, and the result
    // is empty.
    std::ifstream in(log());
    std::vector<std::string> call;
    for (std::string line; std::getline(in, line);) {
      if (line == "--end--") {
        calls.push_back(std::move(call));
        // A moved-from vector has no promised content, so it is cleared before it collects the
        // next call.
        call.clear();
      } else {
        call.push_back(line);
      }
    }
    std::filesystem::remove(log());
    return calls;
  }

 private:
  TempDir dir_;
  ScopedEnv path_;
};

/// The systemd-run call that arms reminder `id` for `calendar` ("2026-12-23 12:00:00").
inline std::vector<std::string> TimerArmCall(const std::string& program, const std::filesystem::path& dataDir,
                                             std::int64_t id, const std::string& calendar) {
  // For id 7 the unit is named with the ending -7, and 7 is also the last word of the command
  // after "--", which is what the timer runs. The unit prefix must stay in step with the pattern
  // in kStopAllTimers.
  const std::string n = std::to_string(id);
  return {"systemd-run", "--user", "--quiet", "--on-calendar=" + calendar, "--timer-property=AccuracySec=1min",
          "--unit=trickywits-reminder-" + n, "--description=Tricky Wits reminder " + n, "--",
          program, "notify", "--data-dir", dataDir.string(), n};
}

/// The systemctl call that stops every reminder timer.
inline const std::vector<std::string> kStopAllTimers = {"systemctl", "--user", "stop", "trickywits-reminder-*.timer"};

/// A session bus of the test's own, named by DBUS_SESSION_BUS_ADDRESS for the scope.
class PrivateSessionBus {
 public:
  // Starts the daemon with its standard output on a pipe and reads the bus address from there. If
  // the pipe, the spawn or the read yields nothing, the address stays empty, ok() is false and the
  // environment is left alone.
  PrivateSessionBus() {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string address = "--address=unix:path=" + (dir_.path() / "bus").string();
    std::vector<std::string> args = {"dbus-daemon", "--session", "--nofork", "--print-address", address};
    std::vector<char*> argv;
    // argv points into the strings of args, which must stay unchanged until the spawn; the closing
    // null ends the list.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, "dbus-daemon", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to be closed, or the read below would wait for ever on a daemon
    // that quit without printing.
    close(fds[1]);
    std::string line;
    char c;
    while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') line += c;
    close(fds[0]);
    address_ = line;
    if (!address_.empty()) env_.emplace("DBUS_SESSION_BUS_ADDRESS", address_);
  }
  ~PrivateSessionBus() {
    // The variable is restored before the daemon stops, so it does not name a dead bus. waitpid
    // then reaps the child, leaving no zombie.
    env_.reset();
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool ok() const { return !address_.empty(); }
  const std::string& address() const { return address_; }

 private:
  TempDir dir_;
  // Stays at -1 when nothing was started. The destructor tests for this, since kill with -1 would
  // signal every process it may reach.
  pid_t pid_ = -1;
  std::string address_;
  std::optional<ScopedEnv> env_;
};

/// The desktop's notification service, as far as the game uses it: Notify answers with ids
/// from 41 up and at once reports the reminder closed; CloseNotification is noted.
class FakeNotificationService {
 public:
  struct Shown {
    std::string appName, icon, summary, body, imagePath;
    std::vector<std::string> actions;
  };

  // A connection opened by address must register with the bus before it can ask for a name.
  // DO_NOT_QUEUE makes a name already taken fail at once, leaving ready() false and no thread
  // started.
  explicit FakeNotificationService(const std::string& address) {
    DBusError err;
    dbus_error_init(&err);
    conn_ = dbus_connection_open_private(address.c_str(), &err);
    if (conn_ && dbus_bus_register(conn_, &err))
      ready_ = dbus_bus_request_name(conn_, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, &err) ==
               DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER;
    dbus_error_free(&err);
    if (ready_) thread_ = std::thread([this] { Serve(); });
  }
  ~FakeNotificationService() {
    // The thread uses the connection, so it is stopped and joined before the close. A private
    // connection must be closed before its last reference is dropped.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (conn_) {
      dbus_connection_close(conn_);
      dbus_connection_unref(conn_);
    }
  }
  bool ready() const { return ready_; }
  // Returns a copy made under the lock, as the service thread may be adding to the list.
  std::vector<Shown> shown() {
    std::lock_guard lock(mutex_);
    return shown_;
  }
  std::vector<std::uint32_t> closed() {
    std::lock_guard lock(mutex_);
    return closed_;
  }

 private:
  static std::string Str(DBusMessageIter* it) {
    const char* s = nullptr;
    dbus_message_iter_get_basic(it, &s);
    return s ? s : "";
  }

  // The 50 ms limit on the wait is what lets the loop notice stop_ when the bus is quiet. One read
  // may bring in several messages, so the inner loop empties the queue before waiting again.
  void Serve() {
    while (!stop_) {
      dbus_connection_read_write(conn_, 50);
      while (DBusMessage* m = dbus_connection_pop_message(conn_)) {
        if (dbus_message_is_method_call(m, "org.freedesktop.Notifications", "Notify")) OnNotify(m);
        else if (dbus_message_is_method_call(m, "org.freedesktop.Notifications", "CloseNotification")) OnClose(m);
        dbus_message_unref(m);
      }
    }
  }

  // Arguments are read by position: name, replaced id, icon, summary, body, actions, hints. The
  // iterator must step once for each, including the one that is skipped.
  void OnNotify(DBusMessage* m) {
    Shown s;
    DBusMessageIter it, sub;
    dbus_message_iter_init(m, &it);
    s.appName = Str(&it);
    dbus_message_iter_next(&it);  // replaces id
    dbus_message_iter_next(&it);
    s.icon = Str(&it);
    dbus_message_iter_next(&it);
    s.summary = Str(&it);
    dbus_message_iter_next(&it);
    s.body = Str(&it);
    dbus_message_iter_next(&it);
    for (dbus_message_iter_recurse(&it, &sub); dbus_message_iter_get_arg_type(&sub) == DBUS_TYPE_STRING;
         dbus_message_iter_next(&sub))
      s.actions.push_back(Str(&sub));
    dbus_message_iter_next(&it);
    for (dbus_message_iter_recurse(&it, &sub); dbus_message_iter_get_arg_type(&sub) == DBUS_TYPE_DICT_ENTRY;
         dbus_message_iter_next(&sub)) {
      // A hint is a key with a variant holding its value. Only image-path is read as a string,
      // because other hints may carry types that Str() cannot take.
      DBusMessageIter entry, variant;
      dbus_message_iter_recurse(&sub, &entry);
      const std::string key = Str(&entry);
      dbus_message_iter_next(&entry);
      dbus_message_iter_recurse(&entry, &variant);
      if (key == "image-path") s.imagePath = Str(&variant);
    }
    dbus_uint32_t id = 0;
    {
      std::lock_guard lock(mutex_);
      shown_.push_back(s);
      // The size is taken after the push and under the same lock, so the first reminder gets 41
      // and the second 42.
      id = static_cast<dbus_uint32_t>(40 + shown_.size());
    }
    // The reply is queued before the closed signal, so the caller learns its id before hearing
    // that this id was closed.
    DBusMessage* reply = dbus_message_new_method_return(m);
    dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
    dbus_connection_send(conn_, reply, nullptr);
    dbus_message_unref(reply);
    // Dismissed by the player at once, so the reminder's process ends.
    DBusMessage* closed = dbus_message_new_signal("/org/freedesktop/Notifications", "org.freedesktop.Notifications",
                                                  "NotificationClosed");
    const dbus_uint32_t reason = 2;
    dbus_message_append_args(closed, DBUS_TYPE_UINT32, &id, DBUS_TYPE_UINT32, &reason, DBUS_TYPE_INVALID);
    dbus_connection_send(conn_, closed, nullptr);
    dbus_message_unref(closed);
    dbus_connection_flush(conn_);
  }

  void OnClose(DBusMessage* m) {
    // Stays 0 if the message carries no such argument, and that 0 is then recorded.
    dbus_uint32_t id = 0;
    dbus_message_get_args(m, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
    {
      std::lock_guard lock(mutex_);
      closed_.push_back(id);
    }
    // The empty reply releases a caller that waits for the call to finish.
    DBusMessage* reply = dbus_message_new_method_return(m);
    dbus_connection_send(conn_, reply, nullptr);
    dbus_message_unref(reply);
    dbus_connection_flush(conn_);
  }

  DBusConnection* conn_ = nullptr;
  bool ready_ = false;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::vector<Shown> shown_;
  std::vector<std::uint32_t> closed_;
};

}  // namespace tw::test

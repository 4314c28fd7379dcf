#include "platform/notifications/systemd_timers.h"

#include <fmt/format.h>

#include <optional>
#include <utility>

#include "platform/notifications/desktop_notifications.h"
#include "platform/os/process.h"

namespace tw {

namespace {

// Why a command failed, or nothing when it succeeded.
std::optional<std::string> Run(const std::vector<std::string>& argv) {
  const ProcessResult r = RunProcess(argv);
  if (r.ok()) return std::nullopt;
  std::string line;
  for (const std::string& a : argv) line += (line.empty() ? "" : " ") + a;
  return r.status < 0 ? fmt::format("reminders: {}", r.error)
                      : fmt::format("reminders: '{}' ended with status {}", line, r.status);
}

// "2026-12-23 12:00:00", the calendar form systemd reads.
std::string CalendarTime(std::chrono::local_seconds time) {
  std::string text = FormatDeliveryTime(time);
  text[text.find('T')] = ' ';
  return text;
}

// systemd replaces ${NAME} and $NAME in the words of the command it runs, and reads "$$" as
// one "$"; a folder named with a dollar must reach the command as it is.
std::string Literal(const std::string& word) {
  std::string out;
  for (char c : word) out += c == '$' ? std::string("$$") : std::string(1, c);
  return out;
}

}  // namespace

SystemdTimers::SystemdTimers(std::filesystem::path program, std::filesystem::path dataDir)
    : program_(std::move(program)), dataDir_(std::move(dataDir)) {}

SystemdTimers::~SystemdTimers() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void SystemdTimers::Enqueue(std::vector<std::string> argv) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(argv));
    if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
  }
  changed_.notify_all();
}

void SystemdTimers::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    // Stopping still finishes the queue: the game may quit right after planning.
    if (queue_.empty()) return;
    std::vector<std::string> argv = std::move(queue_.front());
    queue_.pop_front();
    running_ = true;
    lock.unlock();
    std::optional<std::string> failure = Run(argv);
    lock.lock();
    running_ = false;
    if (failure) failures_.push_back(std::move(*failure));
    changed_.notify_all();
  }
}

std::vector<std::string> SystemdTimers::TakeFailures(bool waitForAll) {
  std::unique_lock lock(mutex_);
  if (waitForAll) changed_.wait(lock, [this] { return queue_.empty() && !running_; });
  return std::exchange(failures_, {});
}

std::vector<std::string> SystemdTimers::ArmCommand(const PlannedNotification& planned) const {
  const std::string id = std::to_string(planned.id);
  return {
      "systemd-run",
      "--user",
      "--quiet",
      // Local wall-clock time: systemd reads a calendar time without a zone as local.
      "--on-calendar=" + CalendarTime(planned.notification.deliveryTime),
      // A reminder a minute late is still a reminder; the default accuracy lets systemd
      // wake the machine less often.
      "--timer-property=AccuracySec=1min",
      std::string("--unit=") + kUnitPrefix + id,
      "--description=Tricky Wits reminder " + id,
      "--",
      Literal(program_.string()),
      "notify",
      "--data-dir",
      Literal(dataDir_.string()),
      id,
  };
}

void SystemdTimers::Arm(const PlannedNotification& planned) { Enqueue(ArmCommand(planned)); }

void SystemdTimers::Disarm(std::int64_t id) {
  Enqueue({"systemctl", "--user", "stop", std::string(kUnitPrefix) + std::to_string(id) + ".timer"});
}

void SystemdTimers::DisarmAll() {
  // systemctl matches the pattern against the loaded units itself; no shell sees it.
  Enqueue({"systemctl", "--user", "stop", std::string(kUnitPrefix) + "*.timer"});
}

void SystemdTimers::CloseDisplayed(const std::vector<std::uint32_t>& desktopIds) {
  CloseDesktopNotifications(desktopIds);
}

}  // namespace tw

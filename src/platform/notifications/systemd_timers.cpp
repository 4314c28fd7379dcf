#include "platform/notifications/systemd_timers.h"

#include <fmt/format.h>

#include "platform/notifications/desktop_notifications.h"
#include "platform/os/process.h"

namespace tw {

namespace {

void Run(const std::vector<std::string>& argv) {
  const ProcessResult r = RunProcess(argv);
  if (r.ok()) return;
  std::string line;
  for (const std::string& a : argv) line += (line.empty() ? "" : " ") + a;
  throw NotificationError(r.status < 0 ? fmt::format("reminders: {}", r.error)
                                       : fmt::format("reminders: '{}' ended with status {}", line, r.status));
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

void SystemdTimers::Arm(const PlannedNotification& planned) { Run(ArmCommand(planned)); }

void SystemdTimers::Disarm(std::int64_t id) {
  Run({"systemctl", "--user", "stop", std::string(kUnitPrefix) + std::to_string(id) + ".timer"});
}

void SystemdTimers::DisarmAll() {
  // systemctl matches the pattern against the loaded units itself; no shell sees it.
  Run({"systemctl", "--user", "stop", std::string(kUnitPrefix) + "*.timer"});
}

void SystemdTimers::CloseDisplayed(const std::vector<std::uint32_t>& desktopIds) {
  CloseDesktopNotifications(desktopIds);
}

}  // namespace tw

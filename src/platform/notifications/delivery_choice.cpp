/*
 * Picks one delivery by working down a list: the environment override, then headless mode, then
 * what the machine offers. The override comes first so it wins even in a headless run, and a
 * missing requirement leads to the stored schedule instead of an error.
 */
#include "platform/notifications/delivery_choice.h"

#include <cstdlib>
#include <string_view>

#include "platform/log/log.h"
#include "platform/notifications/desktop_notifications.h"
#include "platform/notifications/quiet_deliveries.h"
#include "platform/notifications/systemd_timers.h"
#include "platform/os/process.h"

namespace tw {

namespace {

std::unique_ptr<NotificationDelivery> Stored(const std::string& why) {
  log::Info("reminders: {}; they are planned and kept, but nothing will deliver them", why);
  return std::make_unique<StoredOnlyDelivery>();
}

std::unique_ptr<NotificationDelivery> Timers(const DeliveryChoiceOptions& options) {
  std::filesystem::path program = options.program.empty() ? OwnExecutable() : options.program;
  // Made absolute now, because a relative folder would point elsewhere if the timers' command ran
  // from another directory.
  return std::make_unique<SystemdTimers>(std::move(program), std::filesystem::absolute(options.dataDir));
}

}  // namespace

std::unique_ptr<NotificationDelivery> ChooseNotificationDelivery(const DeliveryChoiceOptions& options) {
  const char* forced = std::getenv("TW_REMINDERS");
  // An empty variable counts as unset.
  if (forced && *forced) {
    const std::string_view f(forced);
    // A forced choice skips the PATH and session checks below.
    if (f == "systemd") return Timers(options);
    if (f == "stored") return Stored("TW_REMINDERS asks for a stored schedule only");
    if (f == "events") return std::make_unique<EventDelivery>();
    throw NotificationError("TW_REMINDERS must be systemd, stored or events, not '" + std::string(f) + "'");
  }
  if (options.headless) return std::make_unique<EventDelivery>();
  for (const char* tool : {"systemd-run", "systemctl"})
    if (!FindOnPath(tool)) return Stored(std::string("no ") + tool + " on PATH");
  std::string why;
  // `why` is filled in when the check fails, and becomes the log line's reason.
  if (!DesktopNotifications::SessionHasSystemd(&why)) return Stored(why);
  return Timers(options);
}

}  // namespace tw

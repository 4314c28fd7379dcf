#pragma once
// Which delivery a run of the game gets: systemd user timers on a desktop session that has
// them, a stored schedule only where there is no user session bus or no systemd, and
// `notification` events in headless runs. TW_REMINDERS=systemd|stored|events overrides the
// choice (support, tests).
#include <filesystem>
#include <memory>
#include <string>

#include "platform/notifications/notification_delivery.h"

namespace tw {

struct DeliveryChoiceOptions {
  bool headless = false;
  /// The game's executable, which the timers run; this process's own when empty.
  std::filesystem::path program;
  /// The store's folder, which the timers' command is told.
  std::filesystem::path dataDir;
};

/// Makes the delivery for this machine. A stored-only choice writes one log line saying
/// why reminders will not be delivered. Throws NotificationError for an unknown override.
std::unique_ptr<NotificationDelivery> ChooseNotificationDelivery(const DeliveryChoiceOptions& options);

}  // namespace tw

#pragma once
// NotificationDelivery: how planned reminders reach the player. The notifications package
// keeps the plan; a delivery turns each reminder into something that fires at its time.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/notifications/notification.h"

namespace tw {

/// Lifetime: owned by the NotificationCenter; main thread only. Failures throw
/// NotificationError.
class NotificationDelivery {
 public:
  virtual ~NotificationDelivery() = default;
  /// "systemd", "stored" or "events": for logs and the support command.
  virtual std::string_view name() const = 0;
  /// Whether the player must allow reminders before any is armed. A delivery that only
  /// reports what was planned (tests, scenarios) needs no one's permission.
  virtual bool asksPermission() const { return true; }
  /// Makes one planned reminder fire at its time.
  virtual void Arm(const PlannedNotification& planned) = 0;
  virtual void Disarm(std::int64_t id) = 0;
  /// Disarms every reminder of this game, including any a lost store forgot.
  virtual void DisarmAll() = 0;
  /// Takes the given reminders off the screen.
  virtual void CloseDisplayed(const std::vector<std::uint32_t>& desktopIds) { (void)desktopIds; }
  /// A delivery may finish its work in the background: this says what failed since the last
  /// call, after waiting for all of it to finish when asked.
  virtual std::vector<std::string> TakeFailures(bool waitForAll) {
    (void)waitForAll;
    return {};
  }
};

}  // namespace tw

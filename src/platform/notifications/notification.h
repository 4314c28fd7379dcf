#pragma once
// What the notifications package plans: channels, and reminders that a back-end delivers
// at a local date and time.
#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace tw {

/// A failure of the package (its store, or a tool it runs); the message names which.
class NotificationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A system notification channel: how a player sees and sorts what one kind of reminder is.
struct NotificationChannel {
  std::string id, name, description;
  bool operator==(const NotificationChannel&) const = default;
};

/// One reminder as the game builds it. Every text is data: it is stored and shown, never
/// put on a command line.
struct Notification {
  std::string title;
  std::string body;
  /// The channel id the reminder is filed under.
  std::string group;
  std::chrono::local_seconds deliveryTime{};
  /// Icon file paths or icon names, as the desktop's notification service takes them.
  std::string smallIcon, largeIcon;
  std::optional<int> badgeNumber;
  bool reschedule = false;
  bool operator==(const Notification&) const = default;
};

/// A stored reminder with the id the package gave it.
struct PlannedNotification {
  std::int64_t id = 0;
  Notification notification;
};

/// "2026-12-23T12:00:00".
std::string FormatDeliveryTime(std::chrono::local_seconds time);

}  // namespace tw

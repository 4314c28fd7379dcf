#pragma once
// The desktop's notification service, reached over the user's session bus: showing a
// reminder with a button, hearing the player's answer, taking reminders off the screen,
// and telling whether the session has a systemd user manager to keep timers.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/notifications/notification.h"

namespace tw {

/// Lifetime: owns a private connection to the session bus from construction to
/// destruction; one thread. Failures throw NotificationError.
class DesktopNotifications {
 public:
  enum class Answer { Action, Closed, NoAnswer };

  /// Connects to the session bus named by the environment.
  DesktopNotifications();
  ~DesktopNotifications();
  DesktopNotifications(const DesktopNotifications&) = delete;
  DesktopNotifications& operator=(const DesktopNotifications&) = delete;

  /// Shows `n` under `appName` with one action, `actionLabel`, on its default key; returns
  /// the desktop's id for it. Texts go as they are; text that is not UTF-8 is refused.
  std::uint32_t Show(const Notification& n, const std::string& appName, const std::string& actionLabel);
  /// Waits up to `limit` for the player to press the reminder or close it.
  Answer WaitForAnswer(std::uint32_t id, std::chrono::milliseconds limit);
  void Close(std::uint32_t id);

  /// Whether the session bus is there and a systemd user manager owns its name on it;
  /// `why` says what is missing otherwise.
  static bool SessionHasSystemd(std::string* why);

 private:
  struct Bus;
  std::unique_ptr<Bus> bus_;
};

/// Closes each of the desktop's reminders `ids` (already gone ones are no error).
void CloseDesktopNotifications(const std::vector<std::uint32_t>& ids);

}  // namespace tw

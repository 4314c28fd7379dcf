#pragma once
// NotificationCenter: the game's local notifications package. Channels and reminders are
// kept in a NotificationStore; a NotificationDelivery, chosen at start, makes them fire.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/notifications/notification.h"
#include "platform/notifications/notification_delivery.h"
#include "platform/notifications/notification_store.h"

namespace tw {

/// Lifetime: owns its store and delivery until destroyed; main thread only. Store failures
/// throw NotificationError. A delivery may work in the background: its failures come out of
/// DeliverCompletions (to the log) or Settle (thrown). A reminder whose arming failed stays
/// planned and is armed again the next time the player allows reminders.
class NotificationCenter {
 public:
  NotificationCenter(const std::filesystem::path& dataDir, std::unique_ptr<NotificationDelivery> delivery);
  ~NotificationCenter();

  void RegisterChannel(const NotificationChannel& channel);
  std::vector<NotificationChannel> Channels() const { return store_.Channels(); }

  /// Stores the reminder and, when the player allows reminders, arms it. Returns its id.
  std::int64_t Schedule(const Notification& notification);
  /// Disarms and forgets one reminder; false when there was none with that id.
  bool Cancel(std::int64_t id);
  /// Disarms and forgets every reminder.
  void CancelAll();
  std::vector<PlannedNotification> Planned() const { return store_.Planned(); }

  /// The player's choice, kept in the store: "on" arms every stored reminder still to come
  /// (after `now`), "off" disarms them all; the plan itself stays.
  bool allowed() const { return store_.allowed(); }
  void SetAllowed(bool allowed, std::chrono::local_seconds now);

  /// Set by the front end when the game was started from a shown reminder.
  bool openedFromNotification() const { return openedFromNotification_; }
  void SetOpenedFromNotification(bool opened) { openedFromNotification_ = opened; }
  /// Takes every reminder still on screen away.
  void ClearDisplayed();

  /// Logs what the delivery failed to do since the last call; once a frame.
  void DeliverCompletions();
  /// Waits for the delivery's work to finish; throws NotificationError if any of it failed.
  void Settle();

  NotificationStore& store() { return store_; }
  NotificationDelivery& delivery() { return *delivery_; }

 private:
  bool Armed() const { return !delivery_->asksPermission() || store_.allowed(); }

  NotificationStore store_;
  std::unique_ptr<NotificationDelivery> delivery_;
  bool openedFromNotification_ = false;
};

}  // namespace tw

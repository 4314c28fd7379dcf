#pragma once
// NotificationStore: the planned reminders, the channels, the player's yes or no to being
// reminded and the reminders now on screen, in a SQLite file beside the preferences store,
// so that a later run (or `trickywits notifications`) can list and cancel them.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/notifications/notification.h"

namespace tw {

/// Lifetime: owns one SQLite connection to `<dataDir>/notifications.sqlite` from construction
/// to destruction; main thread only. Every call has committed when it returns; failures
/// throw NotificationError naming the file.
class NotificationStore {
 public:
  static constexpr const char* kFileName = "notifications.sqlite";

  explicit NotificationStore(const std::filesystem::path& dataDir);
  ~NotificationStore();
  NotificationStore(const NotificationStore&) = delete;
  NotificationStore& operator=(const NotificationStore&) = delete;

  /// Adds or replaces the channel with that id.
  void PutChannel(const NotificationChannel& channel);
  std::vector<NotificationChannel> Channels() const;

  /// Stores a reminder and returns its id; ids are never reused within one store.
  std::int64_t Add(const Notification& notification);
  std::optional<PlannedNotification> Find(std::int64_t id) const;
  /// False when there was no such reminder.
  bool Remove(std::int64_t id);
  /// Removes every planned reminder; returns how many there were.
  int RemoveAll();
  /// In delivery order (time, then id).
  std::vector<PlannedNotification> Planned() const;

  /// Whether the player lets reminders reach them; no until they say yes.
  bool allowed() const;
  void SetAllowed(bool allowed);

  /// The desktop's ids of reminders shown and not yet cleared.
  void AddDisplayed(std::uint32_t desktopId);
  std::vector<std::uint32_t> Displayed() const;
  void ClearDisplayed();

  const std::filesystem::path& path() const { return path_; }

 private:
  struct Db;
  std::filesystem::path path_;
  std::unique_ptr<Db> db_;
};

}  // namespace tw

#include "platform/notifications/notification_center.h"

#include <string>

namespace tw {

NotificationCenter::NotificationCenter(const std::filesystem::path& dataDir,
                                       std::unique_ptr<NotificationDelivery> delivery)
    : store_(dataDir), delivery_(std::move(delivery)) {}

NotificationCenter::~NotificationCenter() = default;

void NotificationCenter::RegisterChannel(const NotificationChannel& channel) {
  if (channel.id.empty()) throw NotificationError("a notification channel needs an id");
  store_.PutChannel(channel);
}

std::int64_t NotificationCenter::Schedule(const Notification& notification) {
  const std::int64_t id = store_.Add(notification);
  if (Armed()) delivery_->Arm({id, notification});
  return id;
}

bool NotificationCenter::Cancel(std::int64_t id) {
  if (!store_.Remove(id)) return false;
  if (Armed()) delivery_->Disarm(id);
  return true;
}

void NotificationCenter::CancelAll() {
  store_.RemoveAll();
  // Even with reminders off: a timer left by a store that was lost or replaced goes too.
  delivery_->DisarmAll();
}

void NotificationCenter::SetAllowed(bool allowed, std::chrono::local_seconds now) {
  store_.SetAllowed(allowed);
  if (!delivery_->asksPermission()) return;
  // Both ways start clean, so a repeated "on" never arms a reminder twice.
  delivery_->DisarmAll();
  if (!allowed) return;
  // One reminder that cannot be armed does not keep the others from firing.
  int failed = 0;
  std::string first;
  for (const PlannedNotification& p : store_.Planned()) {
    if (p.notification.deliveryTime <= now) continue;
    try {
      delivery_->Arm(p);
    } catch (const NotificationError& e) {
      if (failed++ == 0) first = e.what();
    }
  }
  if (failed > 0) throw NotificationError(std::to_string(failed) + " reminders could not be armed; the first: " + first);
}

void NotificationCenter::ClearDisplayed() {
  const std::vector<std::uint32_t> shown = store_.Displayed();
  if (!shown.empty()) delivery_->CloseDisplayed(shown);
  store_.ClearDisplayed();
}

}  // namespace tw

/*
 * Keeps the stored plan and the delivery in step. A new or cancelled reminder changes the store
 * first and reaches the delivery only while reminders are armed. Since the plan outlives the
 * timers, SetAllowed can wipe the delivery and build it again from the store.
 */
#include "platform/notifications/notification_center.h"

#include <string>

#include <fmt/format.h>

#include "platform/log/log.h"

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
  // The store goes first because arming needs the id it hands out; if Add throws, nothing is
  // armed.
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
  // A delivery that needs no permission keeps what it has; the choice is still stored.
  if (!delivery_->asksPermission()) return;
  // Both ways start clean, so a repeated "on" never arms a reminder twice.
  delivery_->DisarmAll();
  if (!allowed) return;
  // The comparison is strict: a reminder due exactly at `now` counts as past.
  for (const PlannedNotification& p : store_.Planned())
    if (p.notification.deliveryTime > now) delivery_->Arm(p);
}

void NotificationCenter::ClearDisplayed() {
  const std::vector<std::uint32_t> shown = store_.Displayed();
  // The ids are forgotten only after closing returns, so if it throws they stay stored for another
  // try.
  if (!shown.empty()) delivery_->CloseDisplayed(shown);
  store_.ClearDisplayed();
}


void NotificationCenter::DeliverCompletions() {
  for (const std::string& failure : delivery_->TakeFailures(/*waitForAll=*/false)) log::Error("{}", failure);
}

void NotificationCenter::Settle() {
  const std::vector<std::string> failures = delivery_->TakeFailures(/*waitForAll=*/true);
  if (failures.empty()) return;
  throw NotificationError(failures.size() == 1 ? failures[0]
                                               : failures[0] + fmt::format(" (and {} more)", failures.size() - 1));
}

}  // namespace tw

/*
 * Reports a reminder as a game event at the moment it is armed, without waiting for its delivery
 * time.
 */
#include "platform/notifications/quiet_deliveries.h"

#include "platform/os/event_tap.h"

namespace tw {

void EventDelivery::Arm(const PlannedNotification& planned) {
  const Notification& n = planned.notification;
  EmitGameEvent("notification", {{"time", FormatDeliveryTime(n.deliveryTime)},
                                 {"title", n.title},
                                 {"body", n.body},
                                 {"channel", n.group}});
}

}  // namespace tw

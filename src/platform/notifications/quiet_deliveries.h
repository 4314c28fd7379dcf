#pragma once
// The deliveries that never reach a player: a stored schedule only, where the machine has
// no way to fire a reminder later, and the report of each planned reminder as a
// `notification` event, for headless runs and scenarios.
#include "platform/notifications/notification_delivery.h"

namespace tw {

/// Keeps the plan and delivers nothing. Lifetime: owned by the NotificationCenter.
class StoredOnlyDelivery final : public NotificationDelivery {
 public:
  std::string_view name() const override { return "stored"; }
  void Arm(const PlannedNotification&) override {}
  void Disarm(std::int64_t) override {}
  void DisarmAll() override {}
};

/// Emits one `notification` game event per reminder planned, with its local time, title,
/// body and channel. Lifetime: owned by the NotificationCenter.
class EventDelivery final : public NotificationDelivery {
 public:
  std::string_view name() const override { return "events"; }
  bool asksPermission() const override { return false; }
  void Arm(const PlannedNotification& planned) override;
  void Disarm(std::int64_t) override {}
  void DisarmAll() override {}
};

}  // namespace tw

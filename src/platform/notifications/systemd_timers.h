#pragma once
// SystemdTimers: delivers each reminder as a transient systemd user timer that runs this
// game's own `notify` command at the reminder's local time, so a reminder fires with the
// game closed. The timers are named after the reminder's id, under one prefix.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/notifications/notification_delivery.h"

namespace tw {

/// Lifetime: owned by the NotificationCenter. Runs `systemd-run` and `systemctl` from PATH
/// with argument vectors; only ids and paths go on them, never a reminder's text.
class SystemdTimers final : public NotificationDelivery {
 public:
  static constexpr const char* kUnitPrefix = "trickywits-reminder-";

  /// `program` is the game's executable; `dataDir` the folder of the store the timers read.
  SystemdTimers(std::filesystem::path program, std::filesystem::path dataDir);

  std::string_view name() const override { return "systemd"; }
  void Arm(const PlannedNotification& planned) override;
  void Disarm(std::int64_t id) override;
  void DisarmAll() override;
  void CloseDisplayed(const std::vector<std::uint32_t>& desktopIds) override;

  /// The command line that creates one reminder's timer.
  std::vector<std::string> ArmCommand(const PlannedNotification& planned) const;

 private:
  std::filesystem::path program_, dataDir_;
};

}  // namespace tw

#pragma once
// SystemdTimers: delivers each reminder as a transient systemd user timer that runs this
// game's own `notify` command at the reminder's local time, so a reminder fires with the
// game closed. The timers are named after the reminder's id, under one prefix.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/notifications/notification_delivery.h"

namespace tw {

/// Lifetime: owned by the NotificationCenter. Runs `systemd-run` and `systemctl` from PATH
/// with argument vectors; only ids and paths go on them, never a reminder's text. The tools
/// run one after another on a thread of their own, in the order asked, so that a month's
/// worth of timers never holds up a frame; destruction waits for the last of them.
class SystemdTimers final : public NotificationDelivery {
 public:
  static constexpr const char* kUnitPrefix = "trickywits-reminder-";

  /// `program` is the game's executable; `dataDir` the folder of the store the timers read.
  SystemdTimers(std::filesystem::path program, std::filesystem::path dataDir);
  ~SystemdTimers() override;

  std::string_view name() const override { return "systemd"; }
  void Arm(const PlannedNotification& planned) override;
  void Disarm(std::int64_t id) override;
  void DisarmAll() override;
  void CloseDisplayed(const std::vector<std::uint32_t>& desktopIds) override;
  std::vector<std::string> TakeFailures(bool waitForAll) override;

  /// The command line that creates one reminder's timer.
  std::vector<std::string> ArmCommand(const PlannedNotification& planned) const;

 private:
  void Enqueue(std::vector<std::string> argv);
  void Work();

  std::filesystem::path program_, dataDir_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::vector<std::string>> queue_;
  bool running_ = false;  // a command is under way
  bool stop_ = false;
  std::vector<std::string> failures_;
  std::thread worker_;
};

}  // namespace tw

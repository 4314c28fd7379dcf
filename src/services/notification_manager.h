#pragma once
// NotificationManager: plans the month's reminders at the first start in each calendar
// month: two on each weekday (12:00, 21:00), four on each Saturday and Sunday (11:00,
// 15:00, 19:00, 22:00), from today to the month's last day, each with a text picked at
// random in the player's language. It also carries the player's yes or no to reminders.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/date_time.h"
#include "game_core/singleton.h"
#include "services/notification_config.h"
#include "services/noti_type.h"

namespace tw {

class NotificationCenter;

/// Lifetime: a Singleton service of the game scene; finds the notifications package through
/// ServiceKits. Planning never throws: a failed reminder goes to the error log and the
/// next one is planned.
class NotificationManager : public Singleton<NotificationManager> {
 public:
  static constexpr const char* ClassName = "NotificationManager";
  static constexpr std::string_view kMonthKey = "monthNoti";
  /// Spelled so in every store that has ever kept it.
  static constexpr std::string_view kYearKey = "YeahNoti";

  /// Channels and icons per reminder type.
  std::shared_ptr<const NotificationConfig> data;
  /// Text keys of the reminder texts, looked up in the player's language when planned.
  std::vector<std::string> contents;
  /// The notifications package; null when none is installed (nothing is planned then).
  NotificationCenter* manager = nullptr;
  bool isInited = false;
  std::string channelId = "default_channel";
  int monthNoti = 0, yearNoti = 0;
  int target12am = 12;
  int target9pm = 21;
  int currentDay = 0, currentMonth = 0, currentYear = 0;
  /// The day being planned.
  std::chrono::local_days dateValue{};

  /// The registered manager, or null.
  static NotificationManager* instance() { return Instance(); }

  void OnInit() override;
  void Start() override;

  void OnInitChannelNoti();
  void ScheduleNotification();
  /// The planning task: runs once, to its end.
  void NotificationSchedule();
  void SendNotification(NotiType notiType, DateTime fireTime);
  void SendNotification(const std::string& title, const std::string& body, DateTime deliveryTime,
                        std::optional<int> badgeNumber, bool reschedule, const std::string& channelId,
                        const std::string& smallIcon, const std::string& largeIcon);
  static bool CheckWeekend(std::chrono::local_days date);
  /// The day in `dateValue` at `hourTarget`:00:00, local time.
  DateTime FireTime(int hourTarget, bool isNexMonth) const;
  void SetUpNoti12amAnd9pm(NotiType type12, NotiType type9, bool isNexMonth);
  void SetUpNotiWeekend(const std::vector<NotiDataConfig>& listData, bool isNexMonth);
  void ScheduleNotiSaveData();
  void CancelPendingNotificationItem(std::int64_t itemToCancel);

  /// Whether the player lets reminders reach them (off until they turn it on).
  bool RemindersAllowed() const;
  /// Turns the stored plan into reminders that fire, or takes them all back. Returns the
  /// state now in force, which stays as it was if the package failed.
  bool SetRemindersAllowed(bool allowed);

  std::string_view TypeName() const override { return ClassName; }

 private:
  /// The month and year of the last planning run, from the store; 0 and 0 for never.
  ScheduleNotificationProfile LastPlanned() const;
  /// Whether the month was planned already.
  bool PlannedThisMonth() const;
  DateTime Now() const;
};

}  // namespace tw

#pragma once
// The kinds of reminder and the time of day each is planned at, and one planned slot.
#include <string_view>

namespace tw {

/// Weekdays get DAILY_12_AM and DAILY_9_PM, Saturdays and Sundays the four WEEKEND ones;
/// the others have configuration entries but are never planned.
enum class NotiType {
  NONE = 0,
  DAILY_12_AM = 1,
  DAILY_9_PM = 2,
  DAILY_RW_AVAILABLE_12 = 3,
  DAILY_RW_AVAILABLE_9 = 4,
  OFFLINE_3_DAY = 5,
  STAGE_REQUIRE_12 = 6,
  STAGE_REQUIRE_9 = 7,
  WEEKEND_11AM = 8,
  WEEKEND_15PM = 9,
  WEEKEND_19PM = 10,
  WEEKEND_22PM = 11,
};

/// The content name of a type ("WEEKEND_11AM"); "" for a number outside the list or
/// before DefineNotiTypeNames.
std::string_view NotiTypeName(NotiType type);
/// Registers the names content writes the types with; call before content loads.
void DefineNotiTypeNames();

/// One planned slot: a reminder type at an hour of the day (0 to 23).
struct NotiDataConfig {
  int time = 0;
  NotiType type = NotiType::NONE;
  NotiDataConfig(NotiType type, int time) : time(time), type(type) {}
};

/// The month (1 to 12) and year of a planning run.
struct ScheduleNotificationProfile {
  int month = 0;
  int year = 0;
  ScheduleNotificationProfile(int month, int year) : month(month), year(year) {}
};

}  // namespace tw

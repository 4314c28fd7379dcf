/*
 * Fills the rest of the current calendar month with reminders and hands them one at a time to the
 * notifications package. OnInit has to run before Start, because it caches today's date and the
 * package pointer that the other methods rely on. Start registers the channels, then plans unless
 * the stored month and year show this month as done. Planning walks the days through dateValue,
 * FireTime turns that day and an hour into a delivery moment, and SendNotification joins the
 * moment with a configuration entry and a text.
 */
#include "services/notification_manager.h"

#include <exception>

#include "game_core/core_services.h"
#include "game_core/localised_text.h"
#include "game_core/provided.h"
#include "platform/content/content_path.h"
#include "platform/log/log.h"
#include "platform/notifications/notification_center.h"
#include "platform/os/app_identity.h"
#include "platform/os/device.h"
#include "platform/services/service_kits.h"

namespace tw {

namespace {

using namespace std::chrono;

// The weekend slots in the order they are sent.
const std::vector<NotiDataConfig>& WeekendSlots() {
  static const std::vector<NotiDataConfig> slots{{NotiType::WEEKEND_11AM, 11},
                                                 {NotiType::WEEKEND_15PM, 15},
                                                 {NotiType::WEEKEND_19PM, 19},
                                                 {NotiType::WEEKEND_22PM, 22}};
  return slots;
}

// Runs f at once, before returning, so the callers' lambdas may capture locals by reference. Both
// handlers swallow the exception after logging it, which lets a loop over channels or days carry
// on with its next item.
template <class F>
void Guarded(std::string_view what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    log::Error("NotificationManager: {}: {}", what, e.what());
  } catch (...) {
    log::Error("NotificationManager: {} failed", what);
  }
}

}  // namespace

// The game's own clock comes first, so the cached date, the planning hour and the fire times
// follow it; the system's local time serves when CoreServices is absent.
DateTime NotificationManager::Now() const {
  CoreServices* core = engine().GetSystem<CoreServices>();
  return core ? core->Now() : LocalNow();
}

void NotificationManager::OnInit() {
  const year_month_day today{floor<days>(Now())};
  // std::chrono::day converts explicitly to unsigned, hence the two casts.
  currentDay = static_cast<int>(static_cast<unsigned>(today.day()));
  currentMonth = static_cast<int>(static_cast<unsigned>(today.month()));
  currentYear = static_cast<int>(today.year());
  // Without ServiceKits the pointer stays null, and the methods that use it check for that.
  if (ServiceKits* kits = ServiceKits::Find(engine())) manager = kits->notifications();
}

void NotificationManager::Start() {
  if (!manager) {
    log::Warn("NotificationManager: no notifications package is installed; no reminders are planned");
    return;
  }
  // Channels are registered before any reminder is filed under them.
  if (!isInited) OnInitChannelNoti();
  if (!PlannedThisMonth()) ScheduleNotification();
  if (manager->openedFromNotification()) Guarded("clearing the shown reminders", [&] { manager->ClearDisplayed(); });
}

ScheduleNotificationProfile NotificationManager::LastPlanned() const {
  PrefsStore& prefs = CoreServices::Prefs(engine());
  return {prefs.GetInt(kMonthKey, 0), prefs.GetInt(kYearKey, 0)};
}

// Compares the stored month with the one cached by OnInit. With 12/2025 stored and 1/2026 current,
// the year is greater, so the result is false and a new plan is made.
bool NotificationManager::PlannedThisMonth() const {
  const ScheduleNotificationProfile last = LastPlanned();
  if (last.month == 0 && last.year == 0) return false;
  // A clock set back (or a store from a later month) plans nothing until that month is past.
  return !(currentYear > last.year || (currentYear == last.year && currentMonth > last.month));
}

void NotificationManager::OnInitChannelNoti() {
  if (!manager) return;
  if (data)
    for (const NotificationConfig::NotiData& d : data->dataList)
      Guarded("registering a channel", [&] { manager->RegisterChannel({d.ChannelID(), d.ChannelName(), d.ChannelDes()}); });
  // Set even when there is no data or a registration failed, so ScheduleNotification does not
  // register a second time.
  isInited = true;
}

void NotificationManager::ScheduleNotification() {
  if (!isInited) OnInitChannelNoti();
  NotificationSchedule();
}

// Replaces whatever was planned before with reminders from currentDay to the month's end. A day's
// reminders whose hour has been reached are left out for today and kept for later days.
void NotificationManager::NotificationSchedule() {
  if (!manager) return;
  // Comes first so that a new plan does not pile up on top of the old one.
  Guarded("cancelling the earlier reminders", [&] { manager->CancelAll(); });
  const DateTime now = Now();
  // Whole hours since midnight with the minutes dropped: 14:30 gives 14.
  const int h = static_cast<int>(hh_mm_ss{now - floor<days>(now)}.hours().count());
  const year_month today{year{currentYear}, month{static_cast<unsigned>(currentMonth)}};
  const int lastDay = static_cast<int>(static_cast<unsigned>(year_month_day_last{today / last}.day()));

  // Stored before the loop, so reminders that fail below do not make the next start plan the same
  // month again.
  monthNoti = currentMonth;
  yearNoti = currentYear;
  ScheduleNotiSaveData();

  for (int d = currentDay; d <= lastDay; ++d) {
    // FireTime reads this field, so it must hold the day before either SetUp method is called.
    dateValue = local_days{today / day{static_cast<unsigned>(d)}};
    const bool isToday = d == currentDay;
    if (!CheckWeekend(dateValue)) {
      // With the default targets, today before 12:00 gets both reminders, from 12:00 to 20:59 just
      // the evening one, and from 21:00 none.
      if (!isToday || h < target12am) SetUpNoti12amAnd9pm(NotiType::DAILY_12_AM, NotiType::DAILY_9_PM, false);
      else if (h < target9pm) SetUpNoti12amAnd9pm(NotiType::NONE, NotiType::DAILY_9_PM, false);
      continue;
    }
    std::vector<NotiDataConfig> slots;
    // A slot in the current hour is dropped too: on a Saturday at 15:10, h is 15, so 19 and 22
    // remain.
    for (const NotiDataConfig& slot : WeekendSlots())
      if (!isToday || slot.time > h) slots.push_back(slot);
    SetUpNotiWeekend(slots, false);
  }
}

bool NotificationManager::CheckWeekend(local_days date) {
  const weekday w{date};
  return w == Saturday || w == Sunday;
}

// Moves the current moment by the distance between currentDay and the day in dateValue, then swaps
// its time of day for hourTarget. On 10 March at 14:30, with dateValue on 14 March and a target of
// 12, four days are added and the result is 14 March 12:00.
DateTime NotificationManager::FireTime(int hourTarget, bool isNexMonth) const {
  DateTime t = Now();
  if (isNexMonth) {
    // A month later, on the same day where it exists, else the month's last day.
    const local_days today = floor<days>(t);
    year_month_day next = year_month_day{today} + months{1};
    // Adding a month changes the month field alone, so 31 January becomes 31 February, which is
    // not ok() and is replaced by 28 or 29 February.
    if (!next.ok()) next = year_month_day_last{next.year() / next.month() / last};
    t = local_days{next} + (t - today);
  }
  const int dayOfValue = static_cast<int>(static_cast<unsigned>(year_month_day{dateValue}.day()));
  t += days{dayOfValue - currentDay};
  // Cuts off the time of day carried over from Now(), leaving midnight for the hour to be added
  // to.
  const local_days planned = floor<days>(t);
  return planned + hours{hourTarget};
}

void NotificationManager::SetUpNoti12amAnd9pm(NotiType type12, NotiType type9, bool isNexMonth) {
  // NONE marks the noon reminder as already past; the evening type has no such check, so callers
  // skip the call when neither is due.
  if (type12 != NotiType::NONE) SendNotification(type12, FireTime(target12am, isNexMonth));
  SendNotification(type9, FireTime(target9pm, isNexMonth));
}

void NotificationManager::SetUpNotiWeekend(const std::vector<NotiDataConfig>& listData, bool isNexMonth) {
  for (const NotiDataConfig& slot : listData) SendNotification(slot.type, FireTime(slot.time, isNexMonth));
}

// Looks up the channel and icons by type and picks the text. A type without an entry is skipped
// silently.
void NotificationManager::SendNotification(NotiType notiType, DateTime fireTime) {
  const NotificationConfig::NotiData* entry = data ? data->FindByType(notiType) : nullptr;
  if (!entry) return;
  std::string body;
  // With no text keys the body stays empty and the reminder is still sent; with no text service
  // the key itself becomes the body.
  if (!contents.empty()) {
    const std::string& key = contents[static_cast<std::size_t>(
        Device::Of(engine()).random().Range(0, static_cast<int>(contents.size())))];
    LocalisedText* texts = Provided<LocalisedText>::Get();
    body = texts ? texts->GetLocalisedValue(key) : key;
  }
  SendNotification(kProductName, body, fireTime, std::nullopt, false, entry->ChannelID(), entry->SmallIconName(),
                   entry->LargeIconName());
}

void NotificationManager::SendNotification(const std::string& title, const std::string& body, DateTime deliveryTime,
                                           std::optional<int> badgeNumber, bool reschedule,
                                           const std::string& channel, const std::string& smallIcon,
                                           const std::string& largeIcon) {
  if (!manager) return;
  Notification n;
  n.title = title;
  n.body = body;
  n.deliveryTime = deliveryTime;
  // An entry without a channel is filed under the channelId set in content.
  n.group = channel.empty() ? channelId : channel;
  // The desktop shows icons from files; content paths become the files they name.
  n.smallIcon = smallIcon.empty() ? "" : (ContentRoot() / smallIcon).string();
  n.largeIcon = largeIcon.empty() ? "" : (ContentRoot() / largeIcon).string();
  if (badgeNumber) n.badgeNumber = badgeNumber;
  n.reschedule = reschedule;
  Guarded("scheduling a reminder", [&] { manager->Schedule(n); });
}

void NotificationManager::ScheduleNotiSaveData() {
  PrefsStore& prefs = CoreServices::Prefs(engine());
  prefs.SetInt(kMonthKey, monthNoti);
  prefs.SetInt(kYearKey, yearNoti);
}

void NotificationManager::CancelPendingNotificationItem(std::int64_t itemToCancel) {
  if (manager) Guarded("cancelling a reminder", [&] { manager->Cancel(itemToCancel); });
}

bool NotificationManager::RemindersAllowed() const {
  if (!manager) return false;
  // Starts as false so that a package failure reads as not allowed.
  bool allowed = false;
  Guarded("reading the reminder choice", [&] { allowed = manager->allowed(); });
  return allowed;
}

bool NotificationManager::SetRemindersAllowed(bool allowed) {
  if (!manager) return false;
  Guarded(allowed ? "turning reminders on" : "turning reminders off",
          [&] { manager->SetAllowed(allowed, Now()); });
  // Asks the package again instead of echoing the argument, so a failed change shows up in the
  // result.
  return RemindersAllowed();
}

}  // namespace tw

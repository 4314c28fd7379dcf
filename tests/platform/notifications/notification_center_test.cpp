// The notifications package on its real SQLite store: the stored schedule plans, lists and
// cancels across restarts; systemd timers are made only once the player allows reminders,
// with argument vectors that carry ids and paths and never a reminder's text; and a text
// full of shell syntax reaches the desktop's notification service unchanged.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "support/notifications_fixture.h"
#include "platform/notifications/notification_center.h"
#include "platform/notifications/quiet_deliveries.h"
#include "platform/notifications/systemd_timers.h"
#include "platform/os/process.h"
#include "platform/prefs/prefs_store.h"

namespace tw {
namespace {

using namespace std::chrono;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Gives a wall-clock time with no zone attached, so the results don't depend on where the tests
// run. At(2026, 12, 23, 21) is 21:00:00 on that day, the same digits a timer's calendar string
// carries.
local_seconds At(int y, unsigned m, unsigned d, int h) {
  return local_days{year{y} / month{m} / day{d}} + hours{h};
}

// The channel goes into the notification's group. badgeNumber keeps its default unless a test sets
// it.
Notification Reminder(local_seconds when, std::string body, std::string channel = "daily_reminders") {
  Notification n;
  n.title = "Tricky Wits";
  n.body = std::move(body);
  n.group = std::move(channel);
  n.deliveryTime = when;
  n.smallIcon = "/icons/small.svg";
  n.largeIcon = "/icons/large.svg";
  return n;
}

// Keeps the order of the planned list, so an ElementsAre on the result checks delivery order as
// well as content.
std::vector<std::string> Bodies(const std::vector<PlannedNotification>& planned) {
  std::vector<std::string> out;
  for (const auto& p : planned) out.push_back(p.notification.body);
  return out;
}

TEST(StoredSchedule, PlansListsAndCancelsAcrossRestarts) {
  test::TempDir dir;
  std::int64_t lastId = 0;
  {
    // This center lives only inside the block. It is gone before the second one opens the same
    // folder, so whatever that one reports must have come from disk.
    NotificationCenter center(dir.path(), std::make_unique<StoredOnlyDelivery>());
    center.RegisterChannel({"daily_reminders", "Daily reminders", "Two a day"});
    const auto evening = center.Schedule(Reminder(At(2026, 12, 23, 21), "evening"));
    // Scheduled second but due first, so the list has to be sorted by time and not by id. Its
    // channel is never registered: the reminder is planned all the same, and the channel list
    // checked after the restart holds only the registered one.
    Notification noon = Reminder(At(2026, 12, 23, 12), "noon", "weekend_reminders");
    noon.badgeNumber = 3;
    center.Schedule(noon);
    lastId = center.Schedule(Reminder(At(2026, 12, 24, 12), "tomorrow"));
    EXPECT_THAT(Bodies(center.Planned()), ElementsAre("noon", "evening", "tomorrow")) << "in delivery order";
    EXPECT_EQ(center.Planned()[0].notification, noon) << "every field comes back as it was stored";
    EXPECT_TRUE(center.Cancel(evening));
    EXPECT_FALSE(center.Cancel(evening)) << "a reminder is cancelled once";
    EXPECT_FALSE(center.Cancel(9999));
  }
  NotificationCenter again(dir.path(), std::make_unique<StoredOnlyDelivery>());
  EXPECT_THAT(Bodies(again.Planned()), ElementsAre("noon", "tomorrow")) << "the plan outlives the run";
  EXPECT_THAT(again.Channels(), ElementsAre(NotificationChannel{"daily_reminders", "Daily reminders", "Two a day"}));
  again.CancelAll();
  EXPECT_TRUE(again.Planned().empty());
  // CancelAll has just emptied the plan, so the next id can't be worked out from the reminders
  // still stored. The store has to remember how far it had counted.
  EXPECT_GT(again.Schedule(Reminder(At(2026, 12, 25, 12), "later")), lastId)
      << "ids are never reused, so a late timer cannot show another reminder";
}

TEST(StoredSchedule, RemindersAreOffUntilAllowedAndTheChoiceIsKept) {
  test::TempDir dir;
  {
    NotificationCenter center(dir.path(), std::make_unique<StoredOnlyDelivery>());
    EXPECT_FALSE(center.allowed());
    center.SetAllowed(true, At(2026, 12, 23, 10));
  }
  NotificationCenter again(dir.path(), std::make_unique<StoredOnlyDelivery>());
  EXPECT_TRUE(again.allowed());
}

TEST(StoredSchedule, AStoreThatCannotBeOpenedIsAnErrorNamingTheFile) {
  test::TempDir dir;
  // A directory under the store's own name makes opening fail whatever rights the test runs with,
  // which removing file permissions would not do for root.
  std::filesystem::create_directories(dir.path() / NotificationStore::kFileName);  // a folder in its place
  try {
    NotificationStore store(dir.path());
    FAIL() << "opened a folder as a store";
  } catch (const NotificationError& e) {
    EXPECT_THAT(e.what(), HasSubstr(NotificationStore::kFileName));
  }
}

// Each test gets a fresh data folder and a recorder that stands in for systemd. TakeCalls hands
// over the calls made since it was last asked, so a test must take or discard earlier ones before
// checking a new step. Settle comes before each check, and it is also where a failed timer command
// is thrown.
class Timers : public ::testing::Test {
 protected:
  // The store and the timers get the same folder, because the command a timer runs must find the
  // reminder there by its id. The binary path is only compared as text and never started.
  std::unique_ptr<NotificationCenter> Center() {
    return std::make_unique<NotificationCenter>(
        data.path(), std::make_unique<SystemdTimers>("/opt/tw/trickywits", data.path()));
  }
  // Has to use the same binary path and folder as Center(), or no recorded call would match.
  std::vector<std::string> ArmCall(std::int64_t id, const std::string& calendar) {
    return test::TimerArmCall("/opt/tw/trickywits", data.path(), id, calendar);
  }
  const std::vector<std::string>& stopAll = test::kStopAllTimers;
  test::TempDir data;
  test::RecordingSystemd systemd;
};

TEST_F(Timers, AreMadeOnlyWhileAllowedAndOnlyForRemindersStillToCome) {
  auto center = Center();
  // Nine o'clock is before the ten o'clock passed to SetAllowed below, so this one stays in the
  // plan but gets no timer. The current time is an argument, which keeps the machine's clock out
  // of the result.
  const auto past = center->Schedule(Reminder(At(2026, 12, 23, 9), "gone by"));
  const auto noon = center->Schedule(Reminder(At(2026, 12, 23, 12), "noon"));
  center->Settle();
  EXPECT_TRUE(systemd.TakeCalls().empty()) << "nothing reaches the player before they say yes";
  (void)past;

  // Turning reminders on first stops the timers that may be left over, then arms one for each
  // reminder still ahead. Here that makes two calls, the stop and noon.
  center->SetAllowed(true, At(2026, 12, 23, 10));
  center->Settle();
  EXPECT_THAT(systemd.TakeCalls(), ElementsAre(stopAll, ArmCall(noon, "2026-12-23 12:00:00")));

  // Once reminders are allowed, scheduling arms just the new one and leaves noon's timer alone.
  // Cancelling likewise stops a single unit, found by the id in its name.
  const auto evening = center->Schedule(Reminder(At(2026, 12, 23, 21), "evening"));
  center->Settle();
  EXPECT_THAT(systemd.TakeCalls(), ElementsAre(ArmCall(evening, "2026-12-23 21:00:00")));
  center->Cancel(evening);
  center->Settle();
  EXPECT_THAT(systemd.TakeCalls(),
              ElementsAre(std::vector<std::string>{"systemctl", "--user", "stop",
                                                   "trickywits-reminder-" + std::to_string(evening) + ".timer"}));

  center->SetAllowed(false, At(2026, 12, 23, 10));
  center->Settle();
  EXPECT_THAT(systemd.TakeCalls(), ElementsAre(stopAll));
  EXPECT_THAT(Bodies(center->Planned()), ElementsAre("gone by", "noon")) << "off keeps the plan";
}

TEST_F(Timers, AFailedTimerIsAnErrorAndTheReminderStaysPlanned) {
  auto center = Center();
  center->SetAllowed(true, At(2026, 12, 23, 10));
  center->Settle();
  // Drops the stop call made by turning reminders on, so that the count at the end starts from
  // zero.
  systemd.TakeCalls();
  // The fake systemd fails for as long as this file exists. The temporary stream closes at the end
  // of the statement, so the file is there before Schedule runs.
  std::ofstream(systemd.failFlag()) << "";
  center->Schedule(Reminder(At(2026, 12, 23, 12), "noon"));
  try {
    // Schedule itself returns normally and the failure surfaces here, so a caller that never
    // settles would not hear of it at this point.
    center->Settle();
    FAIL() << "a failed systemd-run went unnoticed";
  } catch (const NotificationError& e) {
    EXPECT_THAT(e.what(), HasSubstr("ended with status 3"));
  }
  center->Settle();  // a failure is told once
  EXPECT_THAT(Bodies(center->Planned()), ElementsAre("noon"));
  std::filesystem::remove(systemd.failFlag());
  center->SetAllowed(true, At(2026, 12, 23, 10));
  center->Settle();
  // The three calls are the failed attempt, recorded but not taken until now, then the stop and
  // the new timer from turning reminders on again.
  EXPECT_EQ(systemd.TakeCalls().size(), 3u) << "turned on again, the kept reminder gets its timer";
}

TEST_F(Timers, AReminderTextOfShellSyntaxReachesTheDesktopUnchangedAndRunsNothing) {
  test::PrivateSessionBus bus;
  if (!bus.ok()) GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup installs it)";
  test::FakeNotificationService desktop(bus.address());
  ASSERT_TRUE(desktop.ready());
  // This file appears only if something evaluates one of the touch commands in the text.
  const auto marker = data.path() / "ran";
  // Quotes, a semicolon, both forms of command substitution, a variable, a pipe and a line break:
  // a shell would change or split the text at each of them.
  const std::string body = "Don't \"quote\" me; $(touch " + marker.string() + ") `touch " + marker.string() +
                           "` && echo $HOME |\nsecond line";

  // Uses the real binary instead of Center(), because the recorded command is actually run further
  // down.
  auto center = std::make_unique<NotificationCenter>(
      data.path(), std::make_unique<SystemdTimers>(TW_BINARY_PATH, data.path()));
  center->SetAllowed(true, At(2026, 12, 23, 10));
  center->Schedule(Reminder(At(2026, 12, 23, 12), body));
  center->Settle();
  const auto calls = systemd.TakeCalls();
  // Must stop the test on failure, since calls[1], the arming call after the stop, is indexed from
  // here on.
  ASSERT_EQ(calls.size(), 2u);
  for (const std::string& word : calls[1]) EXPECT_THAT(word, Not(HasSubstr("touch"))) << "the text is data only";

  // The player reads Hindi: the reminder's button says so.
  PrefsStore(data.path()).SetInt("CurrentLanguage", 2);
  // What systemd would run at noon: the words after "--", as they are.
  const auto dash = std::find(calls[1].begin(), calls[1].end(), "--");
  // Without the separator, dash + 1 would point past the end of the vector.
  ASSERT_NE(dash, calls[1].end());
  // The arguments go over as a list. The child process gets the id and the folder from them and
  // has to read the text from the store.
  const ProcessResult shown = RunProcess({dash + 1, calls[1].end()});
  EXPECT_EQ(shown.status, 0) << shown.error;

  const auto seen = desktop.shown();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].body, body);
  EXPECT_EQ(seen[0].summary, "Tricky Wits");
  EXPECT_EQ(seen[0].icon, "/icons/small.svg");
  EXPECT_EQ(seen[0].imagePath, "/icons/large.svg");
  // Desktop notifications list actions as pairs of key and label, so this is one action whose
  // label is in Hindi.
  EXPECT_THAT(seen[0].actions, ElementsAre("default", "खेलो"));
  EXPECT_FALSE(std::filesystem::exists(marker)) << "a word of the text was run as a command";

  // Opened from that reminder, the game takes what is still shown off the screen.
  center->ClearDisplayed();
  // Another process showed the reminder, so this center can't know of it from its own memory.
  EXPECT_THAT(desktop.closed(), ElementsAre(41u));
  EXPECT_TRUE(center->store().Displayed().empty());
}

TEST(TimerCommand, KeepsADollarInAFolderNameLiteralForSystemd) {
  // systemd expands $NAME and ${NAME} in a command line and reads $$ as one plain dollar. Each
  // dollar in the binary path and in the data folder therefore has to be doubled.
  const SystemdTimers timers("/opt/a$b/trickywits", "/home/p/${HOME}");
  const auto argv = timers.ArmCommand({5, Reminder(At(2026, 12, 23, 12), "noon")});
  EXPECT_THAT(argv, ::testing::Contains("/opt/a$$b/trickywits"));
  EXPECT_THAT(argv, ::testing::Contains("/home/p/$${HOME}"));
}

TEST_F(Timers, NotifyRefusesAnUnknownReminderAndAWrongCommandLine) {
  NotificationStore store(data.path());
  struct Case {
    std::vector<std::string> args;
    int code;
  };
  // Status 1 means the command was well formed but no reminder has that id, as with 7 in this
  // empty store. Status 2 means the command line itself is wrong: an id that isn't a number, no
  // id, or an unknown option.
  for (const Case& c : {Case{{"notify", "--data-dir", data.path().string(), "7"}, 1},
                        Case{{"notify", "--data-dir", data.path().string(), "seven"}, 2},
                        Case{{"notify", "--data-dir", data.path().string()}, 2},
                        Case{{"notify", "--colour", "7"}, 2}}) {
    std::vector<std::string> argv = {TW_BINARY_PATH};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(RunProcess(argv).status, c.code) << c.args.back();
  }
}

}  // namespace
}  // namespace tw

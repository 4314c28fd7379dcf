// `trickywits notifications` and a start of the game with reminders allowed, on a machine whose
// systemd-run and systemctl are recording stand-ins: allowing, the month's plan made at the
// first start, listing and cancelling all show as the exact argument vectors the tools get.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/notifications/notification_store.h"
#include "support/notifications_fixture.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace tw {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Runs the binary's notification commands and whole game starts as separate processes, then
// compares the calls that the recording tools received. Within a test the runs share one data
// folder, so a later process finds the plan and the choice an earlier one stored. Each TakeCalls
// check expects just the calls made since the previous one, so runs and checks must stay in their
// order. One test also sets up a private session bus with a fake desktop service, to see which
// shown reminders a start closes.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

class RemindersOnTimers : public ::testing::Test {
 protected:
  test::Result Notifications(const std::string& verb) {
    return test::RunBinary({"notifications", "--data-dir", data.path().string(), verb});
  }
  test::TempDir data;
  test::RecordingSystemd systemd;
  // Set for as long as the fixture lives, so the binaries a test starts use systemd delivery.
  test::ScopedEnv delivery{"TW_REMINDERS", "systemd"};
};

TEST_F(RemindersOnTimers, AnAllowedStartPlansTheMonthAsTimersAndCancelAllStopsThem) {
  ASSERT_EQ(Notifications("allow").code, 0);
  EXPECT_THAT(systemd.TakeCalls(), ElementsAre(test::kStopAllTimers)) << "allowing starts from no timers";

  // Friday 29 January 2027 at 10:00: two reminders today, four on each day of the weekend.
  const auto scenario = data.path() / "start.json";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the binary reads it.
  std::ofstream(scenario) << R"({"clock": "2027-01-29T10:00:00", "start": "game", "data_dir": ")"
                          << data.path().string() << R"(", "steps": [{"wait": 0.2}]})";
  const test::Result run = test::RunBinary({"--headless", "--scenario", scenario.string()});
  ASSERT_EQ(run.code, 0) << run.out;

  // The old timers are stopped first, then the new ones are armed in order of their ids. Entry i
  // gets id i + 1: 12:00 on the 29th is reminder 1, and 22:00 on the 31st, the last day of the
  // month, is reminder 10.
  std::vector<std::vector<std::string>> expected = {test::kStopAllTimers};
  const char* times[] = {"2027-01-29 12:00:00", "2027-01-29 21:00:00", "2027-01-30 11:00:00",
                         "2027-01-30 15:00:00", "2027-01-30 19:00:00", "2027-01-30 22:00:00",
                         "2027-01-31 11:00:00", "2027-01-31 15:00:00", "2027-01-31 19:00:00",
                         "2027-01-31 22:00:00"};
  for (int i = 0; i < 10; ++i) expected.push_back(test::TimerArmCall(TW_BINARY_PATH, data.path(), i + 1, times[i]));
  EXPECT_THAT(systemd.TakeCalls(), ElementsAreArray(expected));

  const test::Result list = Notifications("list");
  ASSERT_EQ(list.code, 0);
  const auto lines = Lines(list.out);
  // One heading line and the ten reminders, 2 + 4 + 4.
  ASSERT_EQ(lines.size(), 11u) << list.out;
  EXPECT_EQ(lines[0], "# reminders on, delivery: systemd");
  // Fields are separated by tabs: id, time and kind. The list writes the time with a T, while the
  // timer calls above have a space there.
  EXPECT_THAT(lines[1], HasSubstr("1\t2027-01-29T12:00:00\tdaily_reminders\t"));
  EXPECT_THAT(lines[10], HasSubstr("10\t2027-01-31T22:00:00\tweekend_reminders\t"));

  ASSERT_EQ(Notifications("cancel-all").code, 0);
  EXPECT_THAT(systemd.TakeCalls(), ElementsAre(test::kStopAllTimers));
  // Cancelling empties the plan but keeps the choice, so the heading still says "on".
  EXPECT_THAT(Lines(Notifications("list").out), ElementsAre("# reminders on, delivery: systemd"));

  ASSERT_EQ(Notifications("deny").code, 0);
  // Denying stops the timers again even though the plan is already empty.
  EXPECT_THAT(systemd.TakeCalls(), ElementsAre(test::kStopAllTimers));
  EXPECT_THAT(Lines(Notifications("list").out), ElementsAre("# reminders off, delivery: systemd"));
}

TEST_F(RemindersOnTimers, AStartWithRemindersOffMakesNoTimers) {
  const auto scenario = data.path() / "start.json";
  // Sunday the 31st at 20:00: of the day's four times only 22:00 is still ahead, and the month
  // ends there, so the plan holds one reminder.
  std::ofstream(scenario) << R"({"clock": "2027-01-31T20:00:00", "start": "game", "data_dir": ")"
                          << data.path().string() << R"(", "steps": [{"wait": 0.2}]})";
  ASSERT_EQ(test::RunBinary({"--headless", "--scenario", scenario.string()}).code, 0);
  EXPECT_THAT(systemd.TakeCalls(), ElementsAre(test::kStopAllTimers)) << "only the plan's fresh start";
  EXPECT_EQ(Lines(Notifications("list").out).size(), 2u) << "the plan is made whatever the choice";
  ASSERT_EQ(Notifications("allow").code, 0);
  // Allowing arms the plan already stored by the earlier start; the game need not run again.
  EXPECT_THAT(systemd.TakeCalls(),
              ElementsAre(test::kStopAllTimers, test::TimerArmCall(TW_BINARY_PATH, data.path(), 1, "2027-01-31 22:00:00")));
}

TEST_F(RemindersOnTimers, AStartFromAReminderTakesTheShownOnesOffTheScreen) {
  test::PrivateSessionBus bus;
  if (!bus.ok()) GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup installs it)";
  test::FakeNotificationService desktop(bus.address());
  // Checked before any run, because without a working service the check that nothing was closed
  // would pass for no reason.
  ASSERT_TRUE(desktop.ready());
  {
    // The inner block ends the store's life before the binary opens the same folder.
    NotificationStore store(data.path());
    store.AddDisplayed(41);
    store.AddDisplayed(42);
  }
  const auto scenario = data.path() / "start.json";
  // At 23:00 on the month's last day its final reminder time has passed, so 41 and 42 are the
  // reminders in play.
  std::ofstream(scenario) << R"({"clock": "2027-01-31T23:00:00", "start": "game", "data_dir": ")"
                          << data.path().string() << R"(", "steps": [{"wait": 0.2}]})";

  ASSERT_EQ(test::RunBinary({"--headless", "--scenario", scenario.string()}).code, 0);
  EXPECT_TRUE(desktop.closed().empty()) << "a start from the game's own icon leaves them";
  // The same scenario as before; only the flag differs, so the closing must come from it. The
  // first start has to leave the stored ids alone for this one to find them.
  ASSERT_EQ(test::RunBinary({"--headless", "--from-notification", "--scenario", scenario.string()}).code, 0);
  EXPECT_THAT(desktop.closed(), ElementsAre(41u, 42u));
  // A new store reads what the finished process saved: the ids are forgotten as well as closed.
  EXPECT_TRUE(NotificationStore(data.path()).Displayed().empty());
}

TEST(NotificationsCommand, RefusesAWrongCommandLine) {
  test::TempDir data;
  struct Case {
    std::vector<std::string> args;
    int code;
  };
  // In order: no verb, an unknown verb, an argument too many, an option without its value, and an
  // unknown option.
  for (const Case& c : {Case{{"notifications"}, 2}, Case{{"notifications", "frobnicate"}, 2},
                        Case{{"notifications", "list", "extra"}, 2}, Case{{"notifications", "--data-dir"}, 2},
                        Case{{"notifications", "--colour", "list"}, 2}}) {
    EXPECT_EQ(test::RunBinary(c.args).code, c.code) << c.args.back();
  }
  // Set after the loop so the cases above run without it. The command line here is well formed,
  // hence exit code 1 and not 2.
  test::ScopedEnv bogus("TW_REMINDERS", "carrier-pigeon");
  EXPECT_EQ(test::RunBinary({"notifications", "--data-dir", data.path().string(), "list"}).code, 1);
}

}  // namespace
}  // namespace tw

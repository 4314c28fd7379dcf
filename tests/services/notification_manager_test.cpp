// The month's plan, run by the real game with a fixed clock: each reminder scenario names, in
// order, every reminder the start plans and every write of the plan's month and year, and
// the run gives exactly those, no more. A second start in the same month leaves the plan as it
// was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game_core/core_services.h"
#include "platform/content/content_path.h"
#include "platform/notifications/notification_center.h"
#include "platform/notifications/quiet_deliveries.h"
#include "platform/services/service_kits.h"
#include "services/notification_manager.h"
#include "support/core_test_support.h"
#include "support/notifications_fixture.h"
#include "support/run_binary.h"
#include "support/scenario_files.h"
#include "support/temp_dir.h"

namespace tw {
namespace {

using json = nlohmann::json;

const std::filesystem::path& ScenarioDir() {
  static const std::filesystem::path dir = std::filesystem::path(TW_TEST_DATA_DIR).parent_path() / "scenarios";
  return dir;
}

// Syntax errors throw, and so does a file that can't be opened, because an empty stream isn't
// valid JSON. Comments are accepted in scenario files.
json ReadScenario(const std::filesystem::path& file) {
  std::ifstream in(file);
  return json::parse(in, nullptr, true, /*ignore_comments=*/true);
}

// The lines and fragments that speak of the plan: reminders and the planning keys' writes.
bool AboutThePlan(const std::string& text) {
  // Compares raw text, not parsed JSON, so the quotes and the missing space after each colon must
  // match what the game prints.
  return text.find("\"event\":\"notification\"") != std::string::npos ||
         text.find("\"key\":\"monthNoti\"") != std::string::npos ||
         text.find("\"key\":\"YeahNoti\"") != std::string::npos;
}

class ReminderScenario : public ::testing::TestWithParam<std::filesystem::path> {};

// Expected fragments and printed lines pass through the same filter. Equal counts plus a match at
// each position then mean that nothing is missing, extra or out of order, while unrelated output
// is ignored.
TEST_P(ReminderScenario, PlansExactlyTheRemindersItExpects) {
  std::vector<std::string> expected;
  const json scenario = ReadScenario(GetParam());
  for (const json& fragment : scenario["expect"])
    if (AboutThePlan(fragment.get<std::string>())) expected.push_back(fragment.get<std::string>());
  // Without this guard, a scenario that expects nothing about the plan would pass against a run
  // that plans nothing.
  ASSERT_FALSE(expected.empty()) << GetParam() << " expects no reminder and no planning run";

  const test::Result r = test::RunBinary({"--headless", "--scenario", GetParam().string()});
  ASSERT_EQ(r.code, 0) << r.out;
  std::vector<std::string> seen;
  std::istringstream out(r.out);
  for (std::string line; std::getline(out, line);)
    if (AboutThePlan(line)) seen.push_back(line);
  // Has to stop the test on a mismatch, because the loop below indexes both lists by the same
  // counter. The whole output is printed to show which line is extra or absent.
  ASSERT_EQ(seen.size(), expected.size()) << r.out;
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_THAT(seen[i], ::testing::HasSubstr(expected[i])) << i;
}

// Runs when the tests are registered, so a new reminders_*.json file in the folder becomes a test
// case with no change here.
std::vector<std::filesystem::path> ReminderScenarios() {
  std::vector<std::filesystem::path> out;
  for (const auto& file : test::FilesEndingIn(ScenarioDir(), ".json"))
    if (file.filename().string().starts_with("reminders_")) out.push_back(file);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Month, ReminderScenario, ::testing::ValuesIn(ReminderScenarios()),
                         [](const auto& info) { return test::CaseName(info.param, ScenarioDir()); });

// The plan has to outlive the game's process: one command runs the scenario, and a separate one
// lists what is left in the same data folder.
TEST(ReminderPlan, ASecondStartInTheSameMonthCancelsNothing) {
  test::TempDir data;
  json scenario = ReadScenario(ScenarioDir() / "reminders_second_start_in_the_same_month.json");
  // Points the run at the temp folder, which the listing below reads too.
  scenario["data_dir"] = data.path().string();
  // The test above already covers the scenario's own expectations; here the stored plan is what
  // counts.
  scenario.erase("expect");
  const auto file = data.path() / "run.json";
  std::ofstream(file) << scenario.dump();
  ASSERT_EQ(test::RunBinary({"--headless", "--scenario", file.string()}).code, 0);

  // Set only after the game run, so it affects just the listing, and restored when the test ends.
  test::ScopedEnv stored("TW_REMINDERS", "stored");
  const test::Result list = test::RunBinary({"notifications", "--data-dir", data.path().string(), "list"});
  EXPECT_THAT(list.out, ::testing::HasSubstr("1\t2026-12-31T12:00:00\tdaily_reminders\t"));
  EXPECT_THAT(list.out, ::testing::HasSubstr("2\t2026-12-31T21:00:00\tdaily_reminders\t"))
      << "the first start's plan is still there after the second";
}

// The manager alone on a game run whose clock reads 31 December 2026, 10:00, with the stored
// schedule as its package and one configuration entry, for the evening reminder only.
class ManagerOnAStoredSchedule : public ::testing::Test {
 protected:
  // The clock and the center have to be in place before Start() creates the manager, which plans
  // from both.
  ManagerOnAStoredSchedule() {
    using namespace std::chrono;
    CoreServices::Of(run.engine).SetClock([] { return local_days{year{2026} / December / 31} + hours{10}; });
    auto owned = std::make_unique<NotificationCenter>(dir.path(), std::make_unique<StoredOnlyDelivery>());
    // The raw pointer is taken before ownership moves to the engine's services; it stays usable
    // for the tests while `run` lives.
    center = owned.get();
    ServiceKits::Of(run.engine).SetNotifications(std::move(owned));
  }
  NotificationManager* Start() {
    auto config = std::make_shared<NotificationConfig>();
    NotificationConfig::NotiData evening;
    evening.notiType = NotiType::DAILY_9_PM;
    evening.channelID = "evening";
    evening.channelName = "Evening";
    evening.smallIconName = "sprites/notifications/reminder_small.svg";
    evening.largeIconName = "sprites/notifications/reminder_large.svg";
    config->dataList = {evening};
    // The batch holds back Awake until data and contents are set, so the manager never wakes half
    // configured.
    run.engine.BeginBatch();
    auto* manager = run.engine.CreateObject("Reminders")->AddComponent<NotificationManager>();
    manager->data = config;
    // With one text key to choose from, the body of a planned reminder is known in advance.
    manager->contents = {"reminder_1"};
    run.engine.EndBatch();
    run.engine.Frame(1.0f / 60);
    return manager;
  }
  // Declared before `run`, so the folder exists when the store opens in it and is removed only
  // after the engine is gone.
  test::TempDir dir;
  test::GameRun run{dir.path()};
  NotificationCenter* center = nullptr;
};

TEST_F(ManagerOnAStoredSchedule, SkipsATypeWithoutAnEntryAndPlansTheRest) {
  // Puts a shown reminder in the tray; the number is just an id.
  center->store().AddDisplayed(7);
  Start();
  EXPECT_EQ(center->store().Displayed().size(), 1u) << "started from its icon, the game leaves the tray alone";
  const auto planned = center->Planned();
  // The clock reads 10:00 on the last day of the month, a Thursday, so only noon and 21:00 are
  // still ahead and no weekend slot is left. Noon is DAILY_12_AM, which the configuration lacks,
  // so one reminder remains.
  ASSERT_EQ(planned.size(), 1u) << "noon has no entry, so only the evening is planned";
  const Notification& n = planned[0].notification;
  EXPECT_EQ(FormatDeliveryTime(n.deliveryTime), "2026-12-31T21:00:00");
  EXPECT_EQ(n.title, "Tricky Wits");
  EXPECT_EQ(n.body, "reminder_1") << "without a text table the key is all there is";
  EXPECT_EQ(n.group, "evening");
  EXPECT_EQ(n.smallIcon, (ContentRoot() / "sprites/notifications/reminder_small.svg").string());
  EXPECT_FALSE(n.badgeNumber);
  EXPECT_THAT(center->Channels(), ::testing::ElementsAre(NotificationChannel{"evening", "Evening", ""}));
  // The month and year are saved even though a type was skipped, so a gap in the configuration
  // doesn't leave the month unplanned.
  EXPECT_EQ(run.prefs().GetInt("monthNoti"), 12);
  EXPECT_EQ(run.prefs().GetInt("YeahNoti"), 2026);
}

TEST_F(ManagerOnAStoredSchedule, OpenedFromAReminderClearsTheShownOnes) {
  center->store().AddDisplayed(7);
  // Set before Start(), since the manager decides about the tray as it starts. The test above is
  // the same setup without this flag, and there the shown reminder stays.
  center->SetOpenedFromNotification(true);
  Start();
  EXPECT_TRUE(center->store().Displayed().empty());
}

}  // namespace
}  // namespace tw

// Analytics: the game's events and user property as the gateway sends them, queued in a real
// SQLite file that survives reopening, and the start-up dependency check loop.
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>
#include <vector>

#include "game_core/core_services.h"
#include "game_core/level_analytics.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/remote_config.h"
#include "platform/services/service_kits.h"
#include "services/analytics_event.h"
#include "services/analytics_manager.h"
#include "services/beacon_manager.h"
#include "support/power_loss_vfs.h"
#include "support/services_fixture.h"
#include "support/temp_dir.h"

namespace tw {
namespace {

using Params = std::vector<AnalyticsParameter>;
using namespace std::chrono;

// A fixed moment keeps the first-day rules independent of the real clock. At ten in the morning,
// nine hours earlier is still the same day, while one day earlier is not.
constexpr DateTime kToday = local_days{year{2026} / 12 / 23} + hours{10};

// The fixture puts the preferences and the event queue in the world's temp folder and gives the
// game a clock that reads now. A test moves time by changing that field; running frames does not
// change it.
class AnalyticsTest : public ::testing::Test {
 protected:
  AnalyticsTest() {
    CoreServices::Attach(world.ui.engine, std::make_unique<PrefsStore>(world.dir.path()))
        .SetClock([this] { return now; });
    manager = world.ui.engine.CreateObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
  }
  // Passing true lists the events already sent as well; without it only those still waiting come
  // back.
  std::vector<LocalAnalytics::QueuedEvent> Events() { return world.kits.analytics->Events(true); }

  test::ServicesWorld world;
  DateTime now = kToday;
  AnalyticsManager* manager = nullptr;
};

// One row: a call on the manager, and the name and parameters of the single event it must leave in
// the queue.
struct EventCase {
  const char* name;
  std::function<void(AnalyticsManager&)> call;
  std::string event;
  Params params;
};
// The case's name in the test log, not its bytes.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

class AnalyticsEvents : public AnalyticsTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnalyticsEvents, AreQueuedWithTheirNamesAndParameters) {
  GetParam().call(*manager);
  const auto events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, GetParam().event);
  // The type of a value counts as well as its text: the TimePerLevel2 row expects 41 as a number,
  // while TimePerLevel packs it into one text, "Level 12 times 41".
  EXPECT_EQ(events[0].parameters, GetParam().params);
}

// The mode given to a call becomes the start of the event's name, so "save" and LEVEL_COMPLETED
// make save_LEVEL_COMPLETED. PassedBeforeTheDateIsStamped passes a day years before kToday and
// still expects its event, whereas the test after this table shows that the day just before kToday
// yields none.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnalyticsEvents,
    ::testing::Values(
        EventCase{"LevelPlay", [](auto& m) { m.LogEventLevelPlay("7", "main"); }, "main_LEVEL_PLAY", {{"Levels", "7"}}},
        EventCase{"Endgame", [](auto& m) { m.LogEventEndgame("save", "3"); }, "save_LEVEL_COMPLETED", {{"Levels", "3"}}},
        EventCase{"PassedOnFirstDay", [](auto& m) { m.LogEventPassedStageOnFirstDay(kToday - hours{9}, "erase", "4"); },
                  "erase_PASSED_LEVEL_ON_FIRST_DAY", {{"Levels", "4"}}},
        EventCase{"PassedBeforeTheDateIsStamped",
                  [](auto& m) { m.LogEventPassedStageOnFirstDay(local_days{year{2020} / 12 / 31}, "main", "2"); },
                  "main_PASSED_LEVEL_ON_FIRST_DAY", {{"Levels", "2"}}},
        EventCase{"CheckPoint", [](auto& m) { m.LogEventCheckPoint("5"); }, "COMPLETED_LEVEL_5", {}},
        EventCase{"TimePerLevel", [](auto& m) { m.LogEventTimePlayPerLevel("main", "12", "41"); },
                  "main_TIME_PLAY_PER_LEVEL", {{"Levels", "Level 12 times 41"}}},
        EventCase{"TimePerLevel2", [](auto& m) { m.LogEventTimePlayPerLevel2("save", "12", 41); },
                  "save_TIME_PLAY_PER_LEVEL_TYPE2", {{"level", "12"}, {"timeplayed", std::int64_t{41}}}},
        EventCase{"Likes", [](auto& m) { m.LogEventLikeOrDislike("main_LIKES", "9"); }, "main_LIKES", {{"Levels", "9"}}},
        EventCase{"Dislikes", [](auto& m) { m.LogEventLikeOrDislike("erase_DISLIKES", "1"); }, "erase_DISLIKES",
                  {{"Levels", "1"}}},
        EventCase{"Feature", [](auto& m) { m.LogEventClickFeatureInGame(AnalyticsFeature::INGAME_TIP_BTN); },
                  "FEATURES_CLICKED", {{"Features", "INGAME_TIP_BTN"}}},
        EventCase{"ModeBackToHome", [](auto& m) { m.LogEventClickFeatureInGame(fmt::format(fmt::runtime(AnalyticsFeature::MODE_BACK_TO_HOME_FORMAT), "main")); },
                  "FEATURES_CLICKED", {{"Features", "main _BACK_TO_HOME"}}},
        EventCase{"FirstSection", [](auto& m) { m.LogEventTotalMinutesInFirstSection(754); },
                  "TOTAL_SECONDS_IN_FIRST_SECTION", {{"SECONDS", "754"}}},
        // Text from outside travels as a value: quotes and SQL stay inside it.
        EventCase{"QuotedText", [](auto& m) { m.LogEventClickFeatureInGame("x'); DROP TABLE events; --"); },
                  "FEATURES_CLICKED", {{"Features", "x'); DROP TABLE events; --"}}}),
    [](const auto& each) { return std::string(each.param.name); });

TEST_F(AnalyticsTest, AWinOnALaterDayThanTheFirstTripToTheBackgroundIsNotAFirstDayPass) {
  manager->LogEventPassedStageOnFirstDay(kToday - days{1}, "main", "3");
  EXPECT_TRUE(Events().empty());
}

TEST_F(AnalyticsTest, EventsAndTheUserPropertySurviveReopeningAndAFlushMarksThemSent) {
  manager->LogEventLevelPlay("3", "main");
  manager->LogEventTimePlayPerLevel2("main", "3", 12);
  manager->SetUserproperties("4");
  // A property holds one value, so the second call replaces the first and a flush sends only "5".
  // Events pile up instead.
  manager->SetUserproperties("5");
  const auto path = world.kits.analytics->path();
  EXPECT_EQ(path.parent_path(), world.dir.path());

  // A second queue on the same folder, opened while the first is still open, reads what the first
  // has stored.
  LocalAnalytics reopened(world.dir.path());
  auto events = reopened.Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].parameters, (Params{{"level", "3"}, {"timeplayed", std::int64_t{12}}}));
  EXPECT_EQ(reopened.UserProperties().at("level").value, "5");

  std::vector<std::string> sent;
  // Flush hands over the events in the order they were logged, then the properties, and returns
  // how many it sent: two events and one property make 3.
  const int n = reopened.Flush({[&](const auto& e) { sent.push_back(e.name); },
                                [&](const std::string& name, const std::string& v) { sent.push_back(name + "=" + v); }});
  EXPECT_EQ(n, 3);
  EXPECT_EQ(sent, (std::vector<std::string>{"main_LEVEL_PLAY", "main_TIME_PLAY_PER_LEVEL_TYPE2", "level=5"}));
  EXPECT_TRUE(reopened.Events().empty());
  // A flush marks events as sent but keeps them in the file, so the full list still has both.
  EXPECT_EQ(LocalAnalytics(world.dir.path()).Events(true).size(), 2u);
  // The result 0 covers the property too: once sent, it does not go out again while its value is
  // unchanged.
  EXPECT_EQ(reopened.Flush({[&](const auto&) { sent.push_back("again"); }, {}}), 0);
}

// A moment's events reach the queue together when its batch ends: before that a second
// connection sees none of them and the listener hears of none; afterwards all, in order.
TEST_F(AnalyticsTest, ABatchStoresAndTellsItsEventsWhenItEnds) {
  std::vector<std::string> told;
  world.kits.analytics->SetListener({[&](const std::string& name, const Params&) { told.push_back(name); },
                                     [&](const std::string& name, const std::string& v) { told.push_back(name + "=" + v); }});
  // Each call opens a connection of its own, which sees only what has been committed; asking the
  // writing queue itself would not prove that.
  const auto stored = [&] { return LocalAnalytics(world.dir.path()).Events(true).size(); };
  {
    const LevelAnalyticsBatch batch(manager);
    manager->LogEventEndgame("main", "3");
    {
      // This inner batch has already ended when the checks below run. They still find nothing
      // stored, so only the end of the outermost batch may write.
      const LevelAnalyticsBatch inner(manager);  // joins the open one
      manager->LogEventTimePlayPerLevel2("main", "3", 12);
    }
    // The property waits for the end of the batch too, and the listener hears of it after the
    // events.
    manager->SetUserproperties("4");
    EXPECT_EQ(stored(), 0u);
    EXPECT_TRUE(told.empty());
  }
  EXPECT_EQ(stored(), 2u);
  EXPECT_EQ(told, (std::vector<std::string>{"main_LEVEL_COMPLETED", "main_TIME_PLAY_PER_LEVEL_TYPE2", "level=4"}));
  EXPECT_EQ(LocalAnalytics(world.dir.path()).UserProperties().at("level").value, "4");
  manager->LogEventCheckPoint("5");  // and outside a batch each call stores at once
  EXPECT_EQ(stored(), 3u);
}

// The queue's commits reach the disk on a thread of its own: a frame that logs events never
// waits for the disk, what the queue has told is there after a power cut once it is durable,
// and a write the disk refuses fails instead of being told.
TEST(LocalAnalyticsDisk, TheCallerNeverWaitsForTheDiskAndWhatWasToldSurvivesACutOnceDurable) {
  // The whole run is repeated for each way the disk can lose data at a power cut.
  for (const auto mode : {test::PowerLossVfs::Cut::DropUnsynced, test::PowerLossVfs::Cut::TearLast}) {
    SCOPED_TRACE(mode == test::PowerLossVfs::Cut::TearLast ? "torn" : "dropped");
    // The folder and the list of what was told live outside the scope of the faulty disk, because
    // both are needed after it to compare with the reopened queue.
    test::TempDir dir;
    std::vector<std::string> told;
    {
      // Made before the queue and destroyed after it, so that the queue's closing writes go
      // through this disk as well.
      test::PowerLossVfs vfs;
      {
        LocalAnalytics queue(dir.path());
        queue.SetListener({[&](const std::string& name, const Params&) { told.push_back(name); }, nullptr});
        queue.LogEvent("warm");  // the log is made: its header waited for the disk, once
        // Taken after the first event, whose one wait is allowed. From here to the check below,
        // single events, a batch and a property must add no sync on this thread.
        const int before = vfs.syncsOnMakersThread();
        queue.LogEvent("a", "Levels", "1");
        queue.BeginBatch();
        queue.LogEvent("b");
        queue.LogEvent("c", "Levels", "3");
        queue.EndBatch();
        queue.SetUserProperty("level", "3");
        EXPECT_EQ(vfs.syncsOnMakersThread(), before) << "the caller waited for the disk";
        // The commits are written out in the background, so without this wait the cut could come
        // before they are durable and the comparison at the end would depend on luck.
        queue.WaitUntilDurable();
        // More syncs in total than on this thread means that another thread did the rest.
        EXPECT_GT(vfs.syncs(), vfs.syncsOnMakersThread()) << "nothing else brought the log to the disk";
        // The power goes at the next thing the disk is asked to do, which is the write of "d".
        // That call has to throw, and "d" must be missing both from what was told and from what is
        // stored.
        vfs.CutBefore(vfs.events() + 1);
        EXPECT_THROW(queue.LogEvent("d"), AnalyticsError);
      }  // the queue closes with the power gone
      // The disk is put into its state after the cut only once the queue has closed, and before
      // the folder is opened again.
      vfs.RestoreDisk(mode);
    }
    LocalAnalytics reopened(dir.path());
    std::vector<std::string> stored;
    for (const auto& e : reopened.Events()) stored.push_back(e.name);
    EXPECT_EQ(told, (std::vector<std::string>{"warm", "a", "b", "c"}));
    EXPECT_EQ(stored, told);
    EXPECT_EQ(reopened.UserProperties().at("level").value, "3");
  }
}

TEST_F(AnalyticsTest, AFlushThatFailsKeepsWhatWasNotSent) {
  manager->LogEventCheckPoint("1");
  manager->LogEventCheckPoint("2");
  int calls = 0;
  // The second event's callback throws, yet the first stays marked as sent. Marks therefore have
  // to be kept as the flush goes along; a flush that undid them on failure would send the first
  // event twice.
  EXPECT_THROW(world.kits.analytics->Flush({[&](const auto&) {
                 if (++calls == 2) throw std::runtime_error("offline");
               }, {}}),
               std::runtime_error);
  // Only waiting events are listed here, so the one left over is the one whose sending failed,
  // ready for the next flush.
  const auto left = world.kits.analytics->Events();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].name, "COMPLETED_LEVEL_2");
}

TEST_F(AnalyticsTest, AServiceFailureGoesToTheErrorLogAndNeverReachesTheGame) {
  log::Capture capture;
  EXPECT_NO_THROW(manager->LogEventLikeOrDislike("", "3"));
  EXPECT_TRUE(Events().empty());
  // A failed call costs exactly one line at Error level and leaves nothing in the queue.
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].level, log::Level::Error);
}

// A kit that fails with something that is no std::exception, as third-party kits may.
struct OddlyFailingService final : AnalyticsService {
  // An int is thrown, which a handler for std::exception would let through; only a catch-all stops
  // it.
  void LogEvent(std::string_view) override { throw 7; }
  void LogEvent(std::string_view, std::string_view, std::string_view) override { throw 7; }
  void LogEvent(std::string_view, const std::vector<AnalyticsParameter>&) override { throw 7; }
  void SetUserProperty(std::string_view, std::string_view) override { throw 7; }
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)>) override {}
  void EnsureDefaultApp() override {}
};

TEST_F(AnalyticsTest, AFailureOfAnyKindFromTheServiceIsLoggedAndTheGameGoesOn) {
  // The service is swapped after the manager was made. The four errors below show that the
  // manager's calls go to the new service and not to one it kept from its creation.
  ServiceKits::Of(world.ui.engine).SetAnalytics(std::make_unique<OddlyFailingService>());
  log::Capture capture;
  EXPECT_NO_THROW({
    manager->LogEventCheckPoint("1");
    manager->LogEventTimePlayPerLevel2("main", "1", 3);
    manager->SetUserproperties("2");
    manager->LogEventClickFeatureInGame(AnalyticsFeature::NEXT_BTN);
  });
  // Four calls, four lines: a failure does not stop the manager from trying the service again at
  // the next call.
  ASSERT_EQ(capture.lines().size(), 4u);
  for (const auto& line : capture.lines()) EXPECT_EQ(line.level, log::Level::Error) << line.text;
}

TEST_F(AnalyticsTest, TheFirstPauseStampsTheFirstPlayDateAndSendsTheSecondsOnce) {
  PrefsStore& prefs = CoreServices::Prefs(world.ui.engine);
  // The unset value is what marks a pause as the first one. The manager gets this variable by
  // reference and fills it in.
  DateTime firstTime = kUnsetDateTime;
  const DateTime timeStart = kToday - seconds{754};
  // false means the game is coming back from the background, which neither stamps the date nor
  // sends anything.
  EXPECT_FALSE(manager->OnApplicationPause(false, firstTime, timeStart, prefs));
  // The first real pause stores the clock's time both in firstTime and in the preferences, and
  // sends the time since timeStart: 754 s.
  EXPECT_TRUE(manager->OnApplicationPause(true, firstTime, timeStart, prefs));
  EXPECT_EQ(firstTime, kToday);
  EXPECT_EQ(ParseDateTime(prefs.GetString("FirstTimeStart")), kToday);
  now += seconds{60};
  // The date is set by now, so nothing more is sent. A second event would have carried 814 s, as
  // the clock has moved on by 60.
  EXPECT_FALSE(manager->OnApplicationPause(true, firstTime, timeStart, prefs));
  const auto events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].parameters, (Params{{"SECONDS", "754"}}));
}

// The fixture starts a beacon against a service that reports itself unavailable for a given number
// of checks, and counts how often the beacon says it is ready.
class BeaconTest : public ::testing::Test {
 protected:
  explicit BeaconTest(int checksBeforeAvailable) : world({}, LocalAnalyticsOptions{checksBeforeAvailable}) {
    beacon = world.ui.engine.CreateObject("BeaconManager")->AddComponent<BeaconManager>();
    beacon->onReady.AddListener([this] { ++readies; });
  }
  // Counts lines whose whole text matches, so a message with anything added to it does not count.
  int LinesWith(const log::Capture& c, const std::string& text) const {
    int n = 0;
    for (const auto& l : c.lines()) n += l.text == text;
    return n;
  }
  test::ServicesWorld world;
  BeaconManager* beacon = nullptr;
  int readies = 0;
};

// TEST_F builds its fixture without arguments, so each number of failing checks needs a type of
// its own.
struct SlowBeacon : BeaconTest {
  SlowBeacon() : BeaconTest(3) {}
};
struct DeadBeacon : BeaconTest {
  DeadBeacon() : BeaconTest(1000) {}
};

TEST_F(SlowBeacon, ChecksOnceASecondUntilTheServiceIsAvailableThenStartsWhatWaitsForIt) {
  log::Capture capture;
  // 10 s is far more than four checks one second apart need, so the exact counts below also show
  // that checking stops after the success.
  world.RunSeconds(10);
  EXPECT_TRUE(beacon->isInitialized);
  EXPECT_EQ(beacon->dependencyStatus, DependencyStatus::Available);
  // Three checks fail and the fourth succeeds; the counter includes the successful one.
  EXPECT_EQ(beacon->time, 4);
  EXPECT_EQ(LinesWith(capture, "Could not resolve all Beacon dependencies: UnavailableUpdating"), 3);
  EXPECT_EQ(LinesWith(capture, "Beacon is ready!"), 1);
  // A success is news, not an error.
  for (const auto& line : capture.lines()) {
    if (line.text.find("Beacon is ready!") != std::string::npos) {
      EXPECT_EQ(line.level, log::Level::Info);
    }
  }
  EXPECT_EQ(readies, 1);
  EXPECT_TRUE(world.kits.analytics->defaultAppReady());
}

TEST_F(DeadBeacon, GivesUpAfterSixtyAttemptsAndAnalyticsStillQueues) {
  log::Capture capture;
  // 90 s leaves room for more than 60 checks one second apart, and the service would need 1000 to
  // come up. A count of exactly 60 therefore shows the beacon stopping by itself.
  world.RunSeconds(90);
  EXPECT_FALSE(beacon->isInitialized);
  EXPECT_EQ(beacon->time, 60);
  EXPECT_EQ(LinesWith(capture, "Could not resolve all Beacon dependencies: UnavailableUpdating"), 60);
  EXPECT_EQ(readies, 0);
  auto* manager = world.ui.engine.CreateObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
  manager->LogEventCheckPoint("1");
  // The event is queued although the beacon never became ready: storing events does not wait for
  // it.
  EXPECT_EQ(world.kits.analytics->Events().size(), 1u);
}

}  // namespace
}  // namespace tw

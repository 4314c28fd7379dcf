// Player progress: defaults, the round trip through the store, unlocks, brains, bad values.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "support/core_test_support.h"
#include "game_core/application_events.h"
#include "game_core/data_key.h"
#include "game_core/events_key.h"
#include "game_core/game_config.h"

namespace tw {
namespace {

using test::GameRun;
using test::TempDir;

// Drives a player's progress record through a booted game run on a scratch folder and checks both
// the record's fields and the keys in the store. The tests build a GameRun on a folder and call
// Boot before touching the record; a value put in the store before Boot shows how loading treats
// it. Where a restart matters, the first run ends with an inner scope and a second opens the same
// folder, so the second has only the store to learn from.
class DataGameTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so progress cannot leak between tests, while two
  // runs inside one test share this folder.
  TempDir dir;
};

TEST_F(DataGameTest, FirstRunStartsAtLevelOneWithNothingPassedOrUnlocked) {
  GameRun run(dir.path());
  DataGame* g = run.Boot();
  for (GameMode m : {GameMode::main, GameMode::save, GameMode::erase}) {
    EXPECT_EQ(g->GetCurrentLevel(m), 1);
    EXPECT_FALSE(g->IsPass(m, 1));
  }
  EXPECT_EQ(g->brain, 0);
  EXPECT_TRUE(g->IsUnLockMode(GameMode::main));
  EXPECT_FALSE(g->IsUnLockMode(GameMode::save));
  EXPECT_FALSE(g->IsUnLockMode(GameMode::erase));
  EXPECT_EQ(run.manager->GetData<DataGame>(), g);
  EXPECT_TRUE(run.prefs().Keys().empty());  // loading writes nothing
}

TEST_F(DataGameTest, ProgressSurvivesARestartThroughTheStore) {
  {
    GameRun run(dir.path());
    DataGame* g = run.Boot();
    g->OnSelectLevel(GameMode::save, 7);
    g->OnPassLevel(GameMode::main, 3);
    // No erase level was selected before, so the step starts from the default 1 and gives the 2
    // expected after the restart.
    g->OnSelectNextlevel(GameMode::erase);
    g->AddBrain(GameConfig::BrainPerLevel);
    SendApplicationPause(run.engine, true);
  }
  GameRun again(dir.path());
  DataGame* g = again.Boot();
  EXPECT_EQ(g->currentSgLevel, 7);
  EXPECT_EQ(g->highestMainLevel, 3);
  EXPECT_EQ(g->currentEraseLevel, 2);
  EXPECT_EQ(g->brain, 10);
  EXPECT_TRUE(g->IsPass(GameMode::main, 3));
  EXPECT_FALSE(g->IsPass(GameMode::main, 4));
}

TEST_F(DataGameTest, SelectingAndPassingWriteOnlyTheirModesLevels) {
  GameRun run(dir.path());
  DataGame* g = run.Boot();
  g->OnSelectLevel(GameMode::erase, 5);
  // This compares the whole store, so a key written for another mode would fail it too.
  EXPECT_EQ(run.prefs().Keys(), (std::vector<std::string>{"CurrentEraseLevel", "HighestEraseLevel"}));
  g->OnPassLevel(GameMode::erase, 30);  // past the end: kept at the maximum
  EXPECT_EQ(g->highestEraseLevel, 20);
  g->OnPassLevel(GameMode::erase, 4);  // below the highest: unchanged
  EXPECT_EQ(run.prefs().GetInt(DataKey::HighestEraseLevel), 20);
  g->OnSelectLevel(GameMode::main, 40);
  g->OnSelectNextlevel(GameMode::main);
  // 40 is the last main level, so the step to the next one stays there instead of reaching 41.
  EXPECT_EQ(g->currentMainLevel, 40);
  EXPECT_TRUE(g->IsMaxLevel(GameMode::main));
  EXPECT_FALSE(g->IsMaxLevel(GameMode::save));
  EXPECT_TRUE(g->CheckLevel(GameMode::erase, 20));
  EXPECT_FALSE(g->CheckLevel(GameMode::erase, 21));
  g->ClearInGameData();
  // Comparing the optional tells a stored 0 from a missing key, which a read with a default could
  // hide.
  EXPECT_EQ(run.prefs().Find(DataKey::Tip), std::optional<PrefsValue>(std::int64_t{0}));
  EXPECT_EQ(run.prefs().Find(DataKey::AdAmountToSkip), std::optional<PrefsValue>(std::int64_t{0}));
}

TEST_F(DataGameTest, TenthMainLevelUnlocksSaveModeAndTheSavedUnlockOutlivesTheHighest) {
  {
    GameRun run(dir.path());
    DataGame* g = run.Boot();
    // Set directly so that a single pass of level 10 crosses the unlock threshold.
    g->highestMainLevel = 9;
    g->OnPassLevel(GameMode::main, 10);
    EXPECT_TRUE(g->IsUnlockSgMode);
    EXPECT_FALSE(g->IsUnlockEraseMode);
    EXPECT_FALSE(run.prefs().HasKey(DataKey::UnLockSgMode));  // reaches the store on pause
    SendApplicationFocus(run.engine, false);
    EXPECT_EQ(run.prefs().GetInt(DataKey::UnLockSgMode), 1);
    // With the stored highest back at 0, the next boot has the saved unlock, not level 10, to open
    // save mode with.
    run.prefs().SetInt(DataKey::HighestMainLevel, 0);
  }
  GameRun again(dir.path());
  EXPECT_TRUE(again.Boot()->IsUnLockMode(GameMode::save));
}

TEST_F(DataGameTest, CheatOpensBothModesUntilTheFirstPassRecomputesThem) {
  GameRun run(dir.path());
  DataGame* g = run.Boot(/*cheat=*/true);
  EXPECT_TRUE(g->IsUnLockMode(GameMode::save));
  EXPECT_TRUE(g->IsUnLockMode(GameMode::erase));
  // The pass works the unlocks out again from real progress, and level 1 is short of what either
  // mode needs.
  g->OnPassLevel(GameMode::main, 1);
  EXPECT_FALSE(g->IsUnLockMode(GameMode::save));
  EXPECT_FALSE(g->IsUnLockMode(GameMode::erase));
}

TEST_F(DataGameTest, AddBrainStoresTheCountAndRaisesOneUpdatePerChange) {
  struct Case { int start, delta, expected; };
  // INT_MAX - 5 + 1000 does not fit an int, so the count stops at INT_MAX; the last row does the
  // same at INT_MIN.
  const Case cases[] = {
      {120, -50, 70}, {0, GameConfig::BrainPerLevel, 10}, {50, -100, -50},  // no lower bound
      {INT_MAX - 5, 1000, INT_MAX}, {INT_MIN + 5, -1000, INT_MIN},          // saturates
  };
  GameRun run(dir.path());
  DataGame* g = run.Boot();
  int updates = 0;
  int tag = 0;
  Observer::Instance()->AddListener(EventsKey::ON_BRAIN_UPDATE,
                                    EventCallback::Make(nullptr, &tag, [&](const EventParam& p) {
                                      EXPECT_TRUE(std::holds_alternative<std::monostate>(p));
                                      ++updates;
                                    }));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    g->brain = c.start;
    // Cleared after the start value is set, so only the update raised by AddBrain is counted.
    updates = 0;
    g->AddBrain(c.delta);
    EXPECT_EQ(g->brain, c.expected);
    // No row expects -1, so a count that never reached the store cannot match by accident.
    EXPECT_EQ(run.prefs().GetInt(DataKey::Brain, -1), c.expected);
    EXPECT_EQ(updates, 1);
  }
}

TEST_F(DataGameTest, BadStoredValuesReadAsSomethingPlayableAndSaySo) {
  struct Case { std::string_view key; PrefsValue stored; int expected; const char* logged; };
  // A number out of range moves to the nearest end, 999 to 40 and -5 to 1, while text in place of
  // a number reads as 0.
  const Case cases[] = {
      {DataKey::CurrentMainLevel, std::int64_t{999}, 40, "outside 1..40"},
      {DataKey::CurrentSgLevel, std::int64_t{-5}, 1, "outside 1..40"},
      {DataKey::HighestEraseLevel, std::int64_t{999}, 20, "outside 0..20"},
      {DataKey::Brain, std::string("lots"), 0, "is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key));
    TempDir fresh;
    GameRun run(fresh.path());
    if (auto* i = std::get_if<std::int64_t>(&c.stored)) run.prefs().SetInt(c.key, static_cast<int>(*i));
    if (auto* s = std::get_if<std::string>(&c.stored)) run.prefs().SetString(c.key, *s);
    // Must exist before Boot, since loading is what logs the bad value.
    log::Capture capture;
    DataGame* g = run.Boot();
    // The last branch takes every other key, so a row with a new key needs its own branch here.
    const int read = c.key == DataKey::Brain ? g->brain
                     : c.key == DataKey::CurrentMainLevel ? g->currentMainLevel
                     : c.key == DataKey::CurrentSgLevel ? g->currentSgLevel
                                                        : g->highestEraseLevel;
    EXPECT_EQ(read, c.expected);
    EXPECT_TRUE(capture.Contains(c.logged));
  }
}

TEST_F(DataGameTest, FirstPlayDateIsParsedAndAnUnreadableOneIsLoggedAndStaysUnset) {
  {
    GameRun run(dir.path());
    // Well formed as text, but February has no 30th day.
    run.prefs().SetString(DataKey::FirstTimeStart, "2026-02-30T10:00:00");
    log::Capture capture;
    run.Boot();
    EXPECT_EQ(run.manager->firstTimeOnTheGame, kUnsetDateTime);
    EXPECT_TRUE(capture.Contains("is not a date and time"));
    run.prefs().SetString(DataKey::FirstTimeStart, "2026-12-23T10:00:00");
  }
  GameRun run(dir.path());
  run.Boot();
  ASSERT_NE(run.manager->firstTimeOnTheGame, kUnsetDateTime);
  EXPECT_EQ(FormatDateTime(run.manager->firstTimeOnTheGame), "2026-12-23T10:00:00");
}

TEST_F(DataGameTest, OtherModeValuesReadAsTheRulesSay) {
  GameRun run(dir.path());
  DataGame* g = run.Boot();
  const auto odd = static_cast<GameMode>(7);
  // Differs from the default 1, so reading 5 below shows that an unknown mode falls back to the
  // main level.
  g->currentMainLevel = 5;
  EXPECT_EQ(g->GetCurrentLevel(odd), 5);
  // Level 0 is the strictest question, as even a highest level of 0 would reach it.
  EXPECT_FALSE(g->IsPass(odd, 0));
  EXPECT_FALSE(g->IsMaxLevel(odd));
  EXPECT_FALSE(g->CheckLevel(odd, 1));
  EXPECT_TRUE(g->IsUnLockMode(odd));
  g->OnSelectLevel(odd, 3);
  EXPECT_TRUE(run.prefs().Keys().empty());
}

}  // namespace
}  // namespace tw

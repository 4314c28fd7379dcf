// DataManager: the record registry, saving on pause and quit, and the log switch.
#include <gtest/gtest.h>

#include "support/core_test_support.h"
#include "game_core/application_events.h"
#include "game_core/data_key.h"

namespace tw {
namespace {

using test::GameRun;
using test::TempDir;

// Stands for a record that is in no manager's list, so a lookup by its ClassName has to miss.
struct OtherRecord : BaseData {
  static constexpr const char* ClassName = "OtherRecord";
  std::string_view GetName() const override { return ClassName; }
};

// Counts each call before passing it on to DataGame. It sets no ClassName of its own, so two of
// them in one list are two records of the same name.
struct CountingGame : DataGame {
  int loads = 0, saves = 0;
  void LoadData() override { ++loads; DataGame::LoadData(); }
  void SaveData() override { ++saves; DataGame::SaveData(); }
};

TEST(DataManagerTest, FirstRecordOfANameIsLoadedAndRegisteredButEveryRecordIsSaved) {
  TempDir dir;
  GameRun run(dir.path());
  run.engine.BeginBatch();
  GameObject* o = run.engine.CreateObject("Services");
  auto* first = o->AddComponent<CountingGame>();
  auto* second = o->AddComponent<CountingGame>();
  auto* manager = o->AddComponent<DataManager>();
  // Filled before EndBatch, because the checks right after it expect the first record to be loaded
  // with no frame run in between. The null entry must be reported by its index and skipped.
  manager->dataList = {first, second, nullptr};
  log::Capture capture;
  run.engine.EndBatch();
  EXPECT_EQ(first->loads, 1);
  EXPECT_EQ(second->loads, 0);
  EXPECT_EQ(manager->GetData<DataGame>(), first);
  EXPECT_TRUE(capture.Contains("dataList[2] names no live record"));
  EXPECT_EQ(manager->GetData<OtherRecord>(), nullptr);
  EXPECT_TRUE(capture.Contains("no progress record 'OtherRecord'"));
  SendApplicationQuit(run.engine);
  EXPECT_EQ(first->saves, 1);
  // The second record is saved on quit although it was neither loaded nor handed out by GetData.
  EXPECT_EQ(second->saves, 1);
  SendApplicationPause(run.engine, false);  // coming back saves nothing
  SendApplicationFocus(run.engine, true);
  EXPECT_EQ(first->saves, 1);
  EXPECT_TRUE(run.prefs().HasKey(DataKey::UnLockEraseMode));
}

TEST(DataManagerTest, StartUpSwitchesTheLogOffUnlessAskedToKeepIt) {
  TempDir dir;
  {
    GameRun run(dir.path(), nullptr, /*keepLog=*/false);
    run.Boot();
    EXPECT_FALSE(log::Enabled());
    log::Capture capture;
    log::Info("hidden");
    log::Error("shown");
    EXPECT_FALSE(capture.Contains("hidden"));
    EXPECT_TRUE(capture.Contains("shown"));
  }
  // Leaving the block ends the first run, and the log must be on again before the second one
  // starts.
  EXPECT_TRUE(log::Enabled());
  GameRun run(dir.path());
  run.Boot();
  EXPECT_TRUE(log::Enabled());
}

TEST(DataManagerTest, LoadAllDataLoadsAgainWithAPauseAfterEachAndThenSetsLoaded) {
  TempDir dir;
  GameRun run(dir.path());
  DataGame* g = run.Boot();
  // Written after Boot, so 33 can reach brain only through a second load.
  run.prefs().SetInt(DataKey::Brain, 33);
  EXPECT_FALSE(run.manager->isLoaded);
  run.manager->StartTask(run.manager->LoadAllData());
  // The task runs up to its first pause inside StartTask, so the record is loaded before a frame
  // has passed, while isLoaded still waits for the frames below.
  EXPECT_EQ(g->brain, 33);
  EXPECT_FALSE(run.manager->isLoaded);
  for (int i = 0; i < 8; ++i) run.engine.Frame(1.0f / 60);
  EXPECT_TRUE(run.manager->isLoaded);
}

}  // namespace
}  // namespace tw

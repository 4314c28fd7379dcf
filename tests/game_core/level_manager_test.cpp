// The level lifecycle: load, win with the delayed result, first-win reward, loss, reload
// behind the cover, leave.
#include <gtest/gtest.h>

#include "game_core/input_handler.h"
#include "game_core/level_item.h"
#include "platform/content/component_type.h"
#include "support/level_fixture.h"
#include "platform/log/log.h"

namespace tw {
namespace {

class LevelManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { w.Boot(); }
  test::LevelWorld w;
};

TEST_F(LevelManagerTest, TinyLevelWonShowsTheResultAfterTheDelay) {
  w.Play(1);
  ASSERT_TRUE(w.levels->levelItem);
  GameObject* level = w.levels->levelItem->gameObject();
  EXPECT_EQ(level->parent(), nullptr);  // a world level stays at the scene root
  w.levels->OnWin();
  // The reward is granted as soon as the level is won, not when the popup opens.
  EXPECT_EQ(w.data().brain, 10);
  EXPECT_EQ(w.prefs().GetInt("HighestMainLevel"), 1);
  EXPECT_TRUE(w.result->objReward->activeSelf());
  // The two steps set the delay between 1.4 s and 1.6 s. Until it is over the level stays visible,
  // and then the popup takes its place.
  w.RunSeconds(1.4f);
  EXPECT_FALSE(w.resultShown());
  EXPECT_TRUE(level->activeSelf());
  w.RunSeconds(0.2f);
  EXPECT_TRUE(w.resultShown());
  EXPECT_FALSE(level->activeSelf());
  EXPECT_FALSE(w.game->tfDone->gameObject()->activeSelf());
}

TEST_F(LevelManagerTest, RepeatWinGrantsNothingAndOnlyTheFirstResultCounts) {
  // Marks the level as passed before it is played, so this win is a repeat: brain stays 0 and the
  // reward object stays hidden.
  w.data().OnPassLevel(GameMode::main, 1);
  w.Play(1);
  w.levels->OnWin();
  w.levels->OnLose();  // ignored: no reload starts
  w.RunSeconds(1.6f);
  EXPECT_EQ(w.data().brain, 0);
  EXPECT_FALSE(w.result->objReward->activeSelf());
  EXPECT_TRUE(w.resultShown());
}

TEST_F(LevelManagerTest, LossReloadsAFreshInstanceBehindTheCover) {
  w.Play(1);
  // A Ref turns false once its object is destroyed, which is how the test sees the old instance
  // go.
  Ref<LevelItem> first = w.levels->levelItem;
  w.levels->OnLose();
  w.levels->OnWin();  // ignored
  w.RunSeconds(0.3f);
  EXPECT_TRUE(first);  // the cover is still fading in
  // 0.7 s after the loss the cover has closed and the old instance has been replaced behind it.
  w.RunSeconds(0.4f);
  EXPECT_FALSE(first);
  ASSERT_TRUE(w.levels->levelItem);
  // The flag must be cleared for the new instance, or its own win or loss would be ignored like
  // the second result above.
  EXPECT_FALSE(w.levels->isShowResult);
  // Now 1.7 s after the loss, past the result delay, so a popup from the ignored OnWin would have
  // opened by now.
  w.RunSeconds(1.0f);
  EXPECT_FALSE(w.resultShown());
  EXPECT_EQ(w.data().brain, 0);
}

TEST_F(LevelManagerTest, UiLevelSitsUnderTheUiRootAtScaleOne) {
  w.Play(2);
  ASSERT_TRUE(w.levels->levelItem);
  GameObject* level = w.levels->levelItem->gameObject();
  EXPECT_EQ(level->parent(), w.levels->tfUiGame->gameObject());
  // Parented under the UI root, the level must still keep a local scale of 1.
  EXPECT_EQ(level->transform()->localScale(), (Vec3{1, 1, 1}));
}

TEST_F(LevelManagerTest, LeavingDuringTheResultDelayNeverOpensThePopup) {
  w.Play(1);
  w.levels->OnWin();
  w.game->OnHide();
  // Longer than the result delay, so a popup still pending from the win would show up here.
  w.RunSeconds(2);
  EXPECT_FALSE(w.resultShown());
  EXPECT_FALSE(w.levels->levelItem);
}

// A level whose win may still be under way hears that it is being left while it is still there.
struct LeavingLevel : LevelItem {
  // Static, because the instance is already gone when the test reads the results.
  static inline int leaves = 0;
  static inline bool liveWhenLeft = false;
  void OnLeave() override {
    ++leaves;
    // Records whether the level was still there and visible at the time of the call, which can't
    // be checked afterwards.
    liveWhenLeft = !isDestroyed() && gameObject()->activeInHierarchy();
  }
};

TEST(LevelManagerLeaveTest, TheBackButtonTellsTheLiveLevelItIsLeftBeforeItGoes) {
  test::LevelWorld w;
  // The type must be registered under the name the level file uses before that file is loaded;
  // level 3 is also added to the list before Boot.
  ComponentType<LeavingLevel>(w.registry, "LeavingLevel");
  test::WriteFile(w.content / "levels/main/3.json", R"({"name": "Level3", "components": [{"type": "LeavingLevel"}]})");
  w.mainLevels.push_back(3);
  w.Boot();
  // Statics outlive the test, so the count is reset before the level is played.
  LeavingLevel::leaves = 0;
  w.Play(3);
  ASSERT_TRUE(w.levels->levelItem);
  w.game->OnBtnBackClick();
  EXPECT_EQ(LeavingLevel::leaves, 1);
  EXPECT_TRUE(LeavingLevel::liveWhenLeft);
  EXPECT_FALSE(w.levels->levelItem);
}

TEST_F(LevelManagerTest, MissingLevelShowsNoInstanceAndTheBackground) {
  log::Capture capture;
  w.Play(3);
  EXPECT_FALSE(w.levels->levelItem);
  EXPECT_TRUE(capture.Contains("miss level:3"));
  EXPECT_TRUE(w.game->imgBg->gameObject()->activeSelf());
}

TEST_F(LevelManagerTest, PlayTimeIsCountedForUnpassedLevelsOnly) {
  w.Play(1);
  // A little over 37 s, so rounding in the summed frame times can't leave the whole-second counter
  // at 36.
  w.RunSeconds(37.05f);
  EXPECT_EQ(w.levels->playSeconds, 37);
  w.levels->OnWin();
  // The win sets the counter back to 0, and as the level is now passed, the second play must leave
  // it there.
  EXPECT_EQ(w.levels->playSeconds, 0);
  w.RunSeconds(1.6f);
  w.Play(1);  // now passed: no counter
  w.RunSeconds(3);
  EXPECT_EQ(w.levels->playSeconds, 0);
}

// A world level takes raw touches, which the cover does not stop, so the reset itself must.
TEST(LevelManagerWorldInputTest, ResetStopsTheLevelsInputUntilTheFreshInstance) {
  test::LevelWorld w;
  // The level's inputHandler refers to the InputHandler on its own root, so the item has a handler
  // to switch off.
  test::WriteFile(w.content / "levels/main/3.json",
                  R"({"name": "Level3", "components": [{"type": "InputHandler"},
                      {"type": "LevelItem", "inputHandler": {"ref": "Level3", "component": "InputHandler"}}]})");
  w.mainLevels.push_back(3);
  w.Boot();
  w.Play(3);
  ASSERT_TRUE(w.levels->levelItem);
  Ref<LevelItem> first = w.levels->levelItem;
  ASSERT_NE(first->handler(), nullptr);
  EXPECT_TRUE(first->handler()->isActive);
  w.game->OnBtnResetClick();
  // Checked without a frame in between: input must stop on the click itself, not when the cover
  // has closed.
  EXPECT_FALSE(first->handler()->isActive);
  w.RunSeconds(0.3f);
  EXPECT_TRUE(first);  // still fading in
  EXPECT_FALSE(first->handler()->isActive);
  w.RunSeconds(0.3f);
  EXPECT_FALSE(first);
  ASSERT_TRUE(w.levels->levelItem);
  // The new instance comes with a handler of its own, and that one is active again.
  EXPECT_TRUE(w.levels->levelItem->handler()->isActive);
}

}  // namespace
}  // namespace tw

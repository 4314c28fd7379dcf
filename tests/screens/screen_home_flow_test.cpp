// The road from the start screen to a level list on the real templates: tap to play opens
// home with the music, home shows each mode's progress and keeps the earned modes shut
// until their unlock keys are set, and the list marks passed, open and locked levels.
#include <gtest/gtest.h>

#include <ostream>

#include "game_core/pool_controller.h"
#include "game_core/ui_hooks.h"
#include "platform/core/game_object.h"
#include "platform/pool/object_pool.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/screen_home_fixture.h"
#include "screens/screen_home.h"
#include "screens/screen_load.h"
#include "screens/screen_select_level.h"
#include "screens/select_level_item.h"

namespace tw {
namespace {

// Boots the front screens with chosen stored values, taps through them and compares what is shown
// with those values. The start screen leads to home, and home leads to a level list for the mode
// that was tapped. Both take their progress from the preferences store, which is why the tests
// seed it through Boot instead of playing levels. A tap on a list entry or the music button writes
// back to the same store, and the tests read it there.
struct MusicLog {
  std::vector<std::string> entries;  // "action type"
};

TEST(StartScreen, TapToPlayOpensHomeAndStartsTheBackgroundMusic) {
  test::FrontScreens game;
  MusicLog music;
  // Subscribed before Boot, so a sound started while booting would be caught by the check for
  // silence.
  UiHooks::Of(game.engine()).AddSoundListener([&](const SoundChange& c) {
    if (c.music) music.entries.push_back(std::string(c.action) + " " + std::string(c.type) + " " + std::to_string(c.volume));
  });
  game.Boot();
  auto* load = game.screens->GetScreen<ScreenLoad>();
  auto* home = game.screens->GetScreen<ScreenHome>();
  ASSERT_TRUE(load->gameObject()->activeSelf());
  ASSERT_FALSE(home->gameObject()->activeSelf());
  EXPECT_TRUE(music.entries.empty()) << "no music before the tap";

  game.Tap(load->gameObject()->Find("Title"));  // anywhere on the screen will do
  EXPECT_FALSE(load->gameObject()->activeSelf());
  EXPECT_TRUE(home->gameObject()->activeSelf());
  ASSERT_EQ(music.entries.size(), 1u);
  // The listener formats the volume with std::to_string too, so both sides read 0.850000.
  EXPECT_EQ(music.entries[0], "play BG_MUSIC " + std::to_string(0.85f));
}

// One stored state and what home must show for it: the three progress labels with their colour
// tags, and whether the two earned modes are open.
struct HomeCase {
  const char* name;
  std::vector<std::pair<std::string, int>> stored;
  const char* main;
  const char* save;
  const char* erase;
  bool saveOpen, eraseOpen;
};
// The case's name in the test log, not its bytes.
void PrintTo(const HomeCase& c, std::ostream* os) { *os << c.name; }

class HomeProgress : public ::testing::TestWithParam<HomeCase> {};

TEST_P(HomeProgress, ShowsEachModesProgressAndOpensOnlyEarnedModes) {
  const HomeCase& c = GetParam();
  test::FrontScreens game;
  game.Boot(c.stored);
  auto* home = game.screens->ShowScreen<ScreenHome>();
  game.Run(1);
  EXPECT_EQ(home->tmpMain->text(), c.main);
  EXPECT_EQ(home->tmpSaveThem->text(), c.save);
  EXPECT_EQ(home->tmpErase->text(), c.erase);
  EXPECT_TRUE(home->btnMainCampaign->interactable());
  EXPECT_EQ(home->btnSaveThem->interactable(), c.saveOpen);
  EXPECT_EQ(home->btnErase->interactable(), c.eraseOpen);
  EXPECT_EQ(home->objSaveThemLock->activeSelf(), !c.saveOpen);
  EXPECT_EQ(home->objEraseLock->activeSelf(), !c.eraseOpen);
  // The picture is read from the Image on the button's own object, which carries the locked or
  // unlocked sprite.
  auto picture = [](const Ref<Button>& b) { return b->gameObject()->GetComponent<Image>()->sprite(); };
  EXPECT_EQ(picture(home->btnSaveThem), c.saveOpen ? home->spriteSaveGirlModeUnlock : home->spriteSaveGirlModeLock);
  EXPECT_EQ(picture(home->btnErase), c.eraseOpen ? home->spriteEraseModeUnlock : home->spriteEraseModeLock);

  // A locked mode does not react; an open one leads to its list with home on the back stack.
  game.Tap(home->btnErase->gameObject());
  // The same tap is made in each case: with the mode locked the list stays hidden and home stays
  // up, and with it open the two swap.
  EXPECT_EQ(game.screens->GetScreen<ScreenSelectLevel>()->gameObject()->activeSelf(), c.eraseOpen);
  EXPECT_EQ(home->gameObject()->activeSelf(), !c.eraseOpen);
  if (c.eraseOpen) {
    EXPECT_EQ(game.levels->gameMode, GameMode::erase);
  }
}

// MainTen sets one unlock key and not the other, so it catches a mix-up between the two modes. The
// last argument turns the case name into part of the test name, so names must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(
    Home, HomeProgress,
    ::testing::Values(
        HomeCase{"FirstRun", {}, "<color=#a7f3d9>0</color>/40", "<color=#a7f3d9>0</color>/40", "<color=#a7f3d9>0</color>/20",
                 false, false},
        HomeCase{"MainTen",
                 {{"HighestMainLevel", 10}, {"UnLockSgMode", 1}},
                 "<color=#a7f3d9>10</color>/40", "<color=#a7f3d9>0</color>/40", "<color=#a7f3d9>0</color>/20", true, false},
        HomeCase{"Both",
                 {{"HighestMainLevel", 40}, {"HighestSgLevel", 12}, {"HighestEraseLevel", 3}, {"UnLockSgMode", 1},
                  {"UnLockEraseMode", 1}},
                 "<color=#a7f3d9>40</color>/40", "<color=#a7f3d9>12</color>/40", "<color=#a7f3d9>3</color>/20", true, true}),
    [](const auto& each) { return std::string(each.param.name); });

enum class Mark { Passed, Open, Locked };

// Tells the state from the background sprite. Open is the fallback, so a sprite that is neither
// the passed nor the locked one also counts as open.
Mark MarkOf(const SelectLevelItem& item) {
  const auto bg = item.imgBg->sprite();
  if (bg == item.spriteBgPass) return Mark::Passed;
  if (bg == item.spriteBgLock) return Mark::Locked;
  return Mark::Open;
}

TEST(LevelList, MarksLevelsFromTheStoredProgressAndRebuildsAtEveryShowing) {
  test::FrontScreens game;
  // The save mode needs its unlock key here, or the later tap on its button would open no list.
  game.Boot({{"HighestMainLevel", 5}, {"HighestSgLevel", 40}, {"UnLockSgMode", 1}});
  auto* home = game.screens->ShowScreen<ScreenHome>();
  game.Tap(home->btnMainCampaign->gameObject());
  auto* list = game.screens->GetScreen<ScreenSelectLevel>();
  ASSERT_TRUE(list->gameObject()->activeSelf());
  EXPECT_EQ(list->tmpMode->text(), "Main Campaign");
  EXPECT_EQ(list->imgMode->sprite(), list->spriteMainMode);
  ASSERT_EQ(list->selectLevelItemList.size(), 40u);
  for (int i = 1; i <= 40; ++i) {
    const SelectLevelItem& item = *list->selectLevelItemList[i - 1];
    // With 5 as the highest passed level, 1 to 5 are passed, 6 is open and 7 to 40 are locked.
    const Mark want = i <= 5 ? Mark::Passed : i == 6 ? Mark::Open : Mark::Locked;
    EXPECT_EQ(MarkOf(item), want) << "level " << i;
    EXPECT_EQ(item.level, i);
    EXPECT_EQ(item.btnLevel->interactable(), want != Mark::Locked) << "level " << i;
    EXPECT_EQ(item.tmpLevel->text(), std::to_string(i));
    EXPECT_EQ(item.gameObject()->parent(), list->itemTf->gameObject());
  }
  std::vector<const SelectLevelItem*> first;
  // These pointers serve only to compare identities later; nothing is read through them.
  for (const auto& r : list->selectLevelItemList) first.push_back(r.get());

  // Back goes home; the save list, every level passed, reuses the first showing's entries.
  game.Tap(list->btnBack->gameObject());
  EXPECT_TRUE(home->gameObject()->activeSelf());
  EXPECT_FALSE(list->gameObject()->activeSelf());
  game.Tap(home->btnSaveThem->gameObject());
  ASSERT_EQ(list->selectLevelItemList.size(), 40u);
  EXPECT_EQ(list->tmpMode->text(), "Save Them All");
  // Entries built afresh beside the old ones would make this 80.
  EXPECT_EQ(game.engine().FindObjectsOfType<SelectLevelItem>().size(), 40u) << "the old entries went back to the pool";
  for (const auto& r : list->selectLevelItemList) {
    EXPECT_EQ(MarkOf(*r), Mark::Passed) << r->level;
    EXPECT_EQ(r->gameMode, GameMode::save);
    EXPECT_TRUE(std::find(first.begin(), first.end(), r.get()) != first.end()) << "entry " << r->level << " is new";
  }
}

TEST(LevelList, TappingAnOpenLevelSelectsItAndALockedOneDoesNothing) {
  test::FrontScreens game;
  // Four passed erase levels leave 5 open and 6 to 20 locked. List index 9 is therefore a locked
  // level and index 2 a passed one.
  game.Boot({{"HighestEraseLevel", 4}, {"UnLockSgMode", 1}, {"UnLockEraseMode", 1}});
  auto* home = game.screens->ShowScreen<ScreenHome>();
  game.Tap(home->btnErase->gameObject());
  auto* list = game.screens->GetScreen<ScreenSelectLevel>();
  ASSERT_EQ(list->selectLevelItemList.size(), 20u);
  game.Tap(list->selectLevelItemList[9]->gameObject());  // level 10, locked
  // The key may never have been written, so the fallback is level 1; a tap that wrongly selected
  // level 10 would show here.
  EXPECT_EQ(game.prefs().GetInt("CurrentEraseLevel", 1), 1);
  game.Tap(list->selectLevelItemList[2]->gameObject());  // level 3, passed: played again
  EXPECT_EQ(game.prefs().GetInt("CurrentEraseLevel", 1), 3);
}

TEST(HomeScreen, TheMusicButtonTurnsSoundAndMusicOffTogetherAndShowsTheOffMark) {
  test::FrontScreens game;
  game.Boot();
  game.Tap(game.screens->GetScreen<ScreenLoad>()->btnTapToPlay->gameObject());
  auto* home = game.screens->GetScreen<ScreenHome>();
  ASSERT_FALSE(home->musicSettingOff->activeSelf());
  game.Tap(home->btnMusic->gameObject());
  EXPECT_FALSE(game.audio->IsSoundOn());
  EXPECT_FALSE(game.audio->IsMusicOn());
  // A fallback of -1 proves that 0 was really stored, not merely read from a missing key.
  EXPECT_EQ(game.prefs().GetInt("SOUND_SETTING", -1), 0);
  EXPECT_EQ(game.prefs().GetInt("MUSIC_SETTING", -1), 0);
  EXPECT_TRUE(home->musicSettingOff->activeSelf());
  // The second tap must undo the first, so the button is a toggle.
  game.Tap(home->btnMusic->gameObject());
  EXPECT_TRUE(game.audio->IsMusicOn());
  EXPECT_FALSE(home->musicSettingOff->activeSelf());
}

}  // namespace
}  // namespace tw

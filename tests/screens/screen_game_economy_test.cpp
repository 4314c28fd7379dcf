// The brain economy of the in-game screen and the result popup: prices, faces, videos.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/level_fixture.h"
#include "platform/services/local_service_kits.h"
#include "game_core/game_config.h"
#include "platform/prefs/prefs_store.h"
#include "services/ads_manager.h"
#include "support/services_fixture.h"

namespace tw {
namespace {

// Presses the tip, skip and result buttons against a local ad service and checks the balance, the
// stored keys and which popups are up. The fixture shortens the ad timings, boots a level world
// and then adds the ads manager. SetBrains fixes the balance, and WatchVideo carries one press
// through a whole video. A typical test starts a level, sets the balance, presses, and then runs
// game time forward, because a video's reward and the result popup both arrive later than the
// press.
class EconomyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalAdSettings ads;
    ads.loadSeconds = 0.1f;
    ads.videoSeconds = 0.5f;
    ads.closeAfterRewardSeconds = 0.1f;
    kits = InstallLocalServiceKits(w.run.engine, w.dir.path() / "kits", ads);
    w.Boot();
    w.run.engine.CreateObject("Ads")->AddComponent<AdsManager>(test::ValidAdsSettings());
  }
  // The reward handler is static and would outlive the world it may refer to, so it is cleared
  // before the members are destroyed.
  ~EconomyTest() override { AdsManager::actionRewarded = nullptr; }
  // AddBrain takes a difference, which may be negative: going from 100 to 49 adds -51.
  void SetBrains(int n) { w.data().AddBrain(n - w.data().brain); }
  /// Waits for an ad, lets the handler ask for it, and sits through the video.
  template <class F>
  void WatchVideo(F press) {
    for (int i = 0; i < 300 && !kits.ads->IsRewardedAdReady(test::kTestUnitId); ++i) w.Frame();
    // A failed ASSERT leaves just this helper, so the calling test carries on without the press.
    ASSERT_TRUE(kits.ads->IsRewardedAdReady(test::kTestUnitId));
    press();
    // The video takes 0.5 s and closes 0.1 s after the reward, so 1.5 s leaves room to spare.
    w.RunSeconds(1.5f);
  }
  bool active(const Ref<GameObject>& o) const { return o->activeSelf(); }

  test::LevelWorld w;
  LocalServiceKits kits;
};

TEST_F(EconomyTest, FacesFollowTheBrainCount) {
  struct Case { int brains; bool tipBrain, skipBrain; };
  // Each price is tried one brain below and exactly at it: 49 and 50 for the tip, 99 and 100 for
  // the skip.
  for (const Case c : {Case{49, false, false}, Case{50, true, false}, Case{99, true, false}, Case{100, true, true}}) {
    SetBrains(c.brains);
    EXPECT_EQ(w.game->tmpBrain->text(), std::to_string(c.brains));
    EXPECT_EQ(active(w.game->tipBrainGO), c.tipBrain) << c.brains;
    EXPECT_EQ(active(w.game->tipViewAdGO), !c.tipBrain) << c.brains;
    EXPECT_EQ(active(w.game->skipBrainGO), c.skipBrain) << c.brains;
    EXPECT_EQ(active(w.game->skipViewAdGO), !c.skipBrain) << c.brains;
  }
  SetBrains(49);
  EXPECT_EQ(w.game->tmpNumberAdToSkip->text(), "(0/2)");
}

TEST_F(EconomyTest, TipBoughtWithBrainsOpensOnceAndThenForFree) {
  w.Play(1);
  SetBrains(50);
  w.game->OnBtnTipClick();
  EXPECT_EQ(w.data().brain, 0);
  EXPECT_EQ(w.prefs().GetInt("Tip"), 1);
  EXPECT_TRUE(w.tipsPopup->gameObject()->activeSelf());
  w.tipsPopup->OnBtnCloseClick();
  // The balance is 0 by now, so this opening can only come from the stored Tip flag.
  w.game->OnBtnTipClick();
  EXPECT_EQ(w.data().brain, 0);
  EXPECT_TRUE(w.tipsPopup->gameObject()->activeSelf());
}

TEST_F(EconomyTest, TipWithoutBrainsTakesAVideo) {
  w.Play(1);
  SetBrains(20);
  WatchVideo([&] { w.game->OnBtnTipClick(); });
  EXPECT_EQ(w.data().brain, 20);
  EXPECT_EQ(w.prefs().GetInt("Tip"), 1);
  EXPECT_TRUE(w.tipsPopup->gameObject()->activeSelf());
}

TEST_F(EconomyTest, SkipWithBrainsWinsAndTheFirstWinPaysBack) {
  w.Play(1);
  SetBrains(120);
  w.game->OnBtnSkipClick();
  // 120 less the skip price of 100 leaves 20, and the first win of the level adds 10.
  EXPECT_EQ(w.data().brain, 30);
  EXPECT_TRUE(w.levels->isWin);
  EXPECT_FALSE(w.game->btnTip->interactable());
  w.RunSeconds(1.6f);
  EXPECT_TRUE(w.resultShown());
}

TEST_F(EconomyTest, SkipByVideoNeedsTwoVideos) {
  w.Play(1);
  WatchVideo([&] { w.game->OnBtnSkipClick(); });
  EXPECT_EQ(w.prefs().GetInt("AdAmountToSkip"), 1);
  EXPECT_EQ(w.game->tmpNumberAdToSkip->text(), "(1/2)");
  EXPECT_FALSE(w.levels->isShowResult);
  WatchVideo([&] { w.game->OnBtnSkipClick(); });
  EXPECT_TRUE(w.levels->isWin);
  w.RunSeconds(1.6f);
  EXPECT_TRUE(w.resultShown());
  EXPECT_EQ(w.prefs().GetInt("AdAmountToSkip"), 0);
}

// A video's reward that lands after its level was won buys nothing on the next level: the
// skip counter and the tip stay as the win left them.
TEST_F(EconomyTest, ARewardForALevelAlreadyWonCountsForNothing) {
  for (const bool skip : {true, false}) {
    SCOPED_TRACE(skip ? "skip" : "tip");
    w.Play(1);
    SetBrains(0);
    // WatchVideo does not fit here, because the win has to fall between the press and the end of
    // the video.
    for (int i = 0; i < 300 && !kits.ads->IsRewardedAdReady(test::kTestUnitId); ++i) w.Frame();
    skip ? w.game->OnBtnSkipClick() : w.game->OnBtnTipClick();
    ASSERT_TRUE(kits.ads->showing());
    w.levels->OnWin();  // won under the video
    w.RunSeconds(1.5f);
    EXPECT_EQ(w.prefs().GetInt("AdAmountToSkip"), 0);
    EXPECT_EQ(w.prefs().GetInt("Tip"), 0);
    EXPECT_FALSE(w.tipsPopup->gameObject()->activeSelf());
    w.RunSeconds(1);
  }
}

// A first win's reward, its passed level and the cleared tip land on the disk as one: by the
// time the first of them is acknowledged, another connection already sees every one.
TEST_F(EconomyTest, AFirstWinCommitsItsRewardAndProgressTogether) {
  w.Play(1);
  SetBrains(0);
  w.prefs().SetInt("Tip", 1);
  PrefsStore other(w.prefs().path().parent_path());
  const auto seen = [&] {
    return fmt::format("Brain={} HighestMainLevel={} Tip={}", other.GetInt("Brain", -1),
                       other.GetInt("HighestMainLevel", -1), other.GetInt("Tip", -1));
  };
  std::map<std::string, std::string> heard;  // what the other connection saw as each key was told
  // emplace ignores a key it already holds, so the map keeps the earliest sighting for each key.
  const int id = w.prefs().AddWriteListener([&](std::string_view key) { heard.emplace(key, seen()); });
  w.levels->OnWin();
  // The listener refers to locals of this test, while the store belongs to the fixture and lives
  // longer.
  w.prefs().RemoveWriteListener(id);
  const std::string all = fmt::format("Brain={} HighestMainLevel=1 Tip=0", GameConfig::BrainPerLevel);
  EXPECT_EQ(seen(), all);
  // Without this check an empty map would let the loop below pass without comparing anything.
  for (const char* key : {"Brain", "HighestMainLevel", "Tip"}) EXPECT_TRUE(heard.count(key)) << key;
  for (const auto& [key, saw] : heard) EXPECT_EQ(saw, all) << key << " was told before the rest had landed";
}

TEST_F(EconomyTest, ResultVideoGivesSeventyFiveAndStartsTheNextLevel) {
  // With level 1 already passed, the win is no first win, so the 75 brains checked below are the
  // video's alone.
  w.data().OnPassLevel(GameMode::main, 1);
  w.Play(1);
  w.levels->OnWin();
  w.RunSeconds(1.6f);
  ASSERT_TRUE(w.resultShown());
  WatchVideo([&] { w.result->OnBtnAds75BrainsClick(); });
  EXPECT_EQ(w.data().brain, 75);
  EXPECT_FALSE(w.resultShown());
  EXPECT_EQ(w.data().currentMainLevel, 2);
  EXPECT_FALSE(w.result->is75BrainsClick);
}

TEST_F(EconomyTest, RatingKeepsTheLastChoiceUntilNext) {
  w.Play(1);
  w.levels->OnWin();
  w.RunSeconds(1.6f);
  w.result->OnBtnLikeClick();
  EXPECT_FALSE(w.result->btnLike->interactable());
  EXPECT_TRUE(w.result->btnDislike->interactable());
  w.result->OnBtnDislikeClick();
  EXPECT_TRUE(w.result->btnLike->interactable());
  EXPECT_FALSE(w.result->btnDislike->interactable());
  EXPECT_EQ(w.result->amount, 0);
  w.result->OnBtnNextClick();
  EXPECT_EQ(w.result->amount, -1);
  EXPECT_EQ(w.data().currentMainLevel, 2);
  w.RunSeconds(1.4f);
  ASSERT_TRUE(w.levels->levelItem);
  EXPECT_EQ(w.levels->currentLevel, 2);
  // Only the last two characters are compared, so the wording before the number does not matter.
  EXPECT_EQ(w.game->tmpLevel->text().substr(w.game->tmpLevel->text().size() - 2), " 2");
}

}  // namespace
}  // namespace tw

// Rewarded ads: keeping an ad loaded, showing it, paying the reward only after the whole
// video, the back-off of failed loads and the player's toasts when no ad is ready.
#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/ad_type.h"
#include "services/ads_manager.h"
#include "support/services_fixture.h"

namespace tw {
namespace {

using test::ServicesWorld;

// The fixture runs a real manager against the local ad kit and notes each step the kit reports
// with its time, so the tests can check both the order of steps and the gaps between them. The
// kit's settings come in through the constructor, which is how AdsBackOff makes loads fail from
// the start.
class AdsTest : public ::testing::Test {
 protected:
  explicit AdsTest(LocalAdSettings ads = {}) : world(ads) {
    // The listener goes in before the manager exists, so that the steps its start sets off are
    // recorded too.
    world.kits.ads->SetStepListener([this](const AdStep& s) { steps.push_back({s.kind, world.now()}); });
    manager = world.ui.engine.CreateObject("AdsManager")->AddComponent<AdsManager>(test::ValidAdsSettings());
  }
  // This member is static: a callback left in it would outlive the fixture whose counters it
  // captures.
  ~AdsTest() override { AdsManager::actionRewarded = nullptr; }

  int Count(const std::string& kind) const {
    int n = 0;
    for (const auto& s : steps) n += s.kind == kind;
    return n;
  }
  // Times come back in the order the steps happened, so index 0 is the first step of that kind.
  std::vector<double> TimesOf(const std::string& kind) const {
    std::vector<double> out;
    for (const auto& s : steps)
      if (s.kind == kind) out.push_back(s.at);
    return out;
  }
  // Goes frame by frame and gives up after 600. A failed ASSERT ends only this helper; the calling
  // test runs on.
  void RunUntilReady() {
    for (int i = 0; i < 600 && !world.kits.ads->IsRewardedAdReady(test::kTestUnitId); ++i) world.RunSeconds(ServicesWorld::kFrame);
    ASSERT_TRUE(world.kits.ads->IsRewardedAdReady(test::kTestUnitId));
  }
  // The tap goes through the finger input at the object's place on screen, so the press reaches
  // only what really lies on top there.
  void Press(const char* path) {
    GameObject* o = world.kits.ads->overlay()->Find(path);
    ASSERT_NE(o, nullptr) << path;
    world.ui.fingers.Tap(world.ui.ScreenOf(o));
    world.ui.RunUntilIdle();
  }

  struct Step {
    std::string kind;
    double at;
  };
  ServicesWorld world;
  AdsManager* manager = nullptr;
  std::vector<Step> steps;
  int rewards = 0;
};

TEST_F(AdsTest, LoadsAfterInitThenPaysTheRewardOnlyAfterTheWholeVideoAndLoadsAgain) {
  ASSERT_TRUE(manager->adsOn());
  RunUntilReady();
  // First load 0.3 game seconds after the network is up, then 0.5 real seconds of loading.
  ASSERT_EQ(TimesOf("load").size(), 1u);
  EXPECT_NEAR(TimesOf("loaded")[0] - TimesOf("init")[0], 0.8, 0.05);

  manager->ShowRewardVideo([&] { ++rewards; }, std::string(AdPlacement(AdType::BRAINS_INGAME)));
  EXPECT_EQ(AdsManager::rewardAdsPosition, "brain_ingame");
  ASSERT_TRUE(world.kits.ads->showing());
  auto* label = world.kits.ads->overlay()->Find("Countdown")->GetComponent<Text>();
  EXPECT_EQ(label->text(), "Reward in 5 s");
  world.RunSeconds(2.5f);
  // The label rounds up: 2.5 s into a 5 s video leaves 2.5 s, shown as 3.
  EXPECT_EQ(label->text(), "Reward in 3 s");
  world.RunSeconds(2.4f);
  // 4.9 s have passed, just short of the end. The next step goes to 5.1 s, where the kit reports
  // the reward, and the one after to 5.35 s, past the 0.2 s the manager holds it back.
  EXPECT_EQ(Count("reward"), 0);
  EXPECT_EQ(rewards, 0);

  world.RunSeconds(0.2f);
  EXPECT_EQ(Count("reward"), 1);
  EXPECT_EQ(rewards, 0) << "the reward reaches the caller 0.2 s of real time later";
  world.RunSeconds(0.25f);
  EXPECT_EQ(rewards, 1);

  // The finished video closes itself; closing leads to a new load 0.5 s later. The load
  // asked 0.5 s after the display found no ready ad either, so it went ahead.
  world.RunSeconds(3);
  EXPECT_FALSE(world.kits.ads->showing());
  EXPECT_EQ(Count("hidden"), 1);
  EXPECT_GE(Count("load"), 2);
  EXPECT_EQ(rewards, 1) << "one reward event pays once";
  EXPECT_TRUE(world.kits.ads->IsRewardedAdReady(test::kTestUnitId));
}

TEST_F(AdsTest, TheVideoAndTheRewardRunOnRealTimeWhileTheGameIsFrozen) {
  RunUntilReady();
  manager->ShowRewardVideo([&] { ++rewards; }, "skip");
  world.ui.engine.SetTimeScale(0);
  // 5 s of video and the 0.2 s delay make 5.2 s, so 5.5 s is enough if neither of them follows the
  // stopped game time.
  world.RunSeconds(5.5f);
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdsTest, ClosingBeforeTheEndPaysNothingAndLoadsANewAdHalfASecondLater) {
  RunUntilReady();
  manager->ShowRewardVideo([&] { ++rewards; }, "tip");
  // The reload asked on display finds nothing, so the one after the close is seen alone.
  world.kits.ads->SetSettings(LocalAdSettings{false, 0.5f, 5, 0});
  // Long enough for the reload 0.5 s after the display and its 0.5 s of loading, yet far short of
  // the 5 s that would earn the reward.
  world.RunSeconds(1.2f);
  world.kits.ads->SetSettings(LocalAdSettings{});
  Press("Close");
  EXPECT_FALSE(world.kits.ads->showing());
  ASSERT_EQ(Count("hidden"), 1);
  world.RunSeconds(6);
  EXPECT_EQ(Count("reward"), 0);
  EXPECT_EQ(rewards, 0);
  const auto loads = TimesOf("load");
  ASSERT_GE(loads.size(), 2u);
  EXPECT_NEAR(loads.back() - TimesOf("hidden")[0], 0.5, 0.05);
}

TEST_F(AdsTest, TheOverlayTakesTheTouchesAndTappingTheVideoIsAClick) {
  RunUntilReady();
  // A working button of the game at the point tapped below: its count stays at 0 only if the
  // overlay takes the touch.
  GameObject* gameButton = world.ui.Box("game button", world.ui.root(), {0, -700}, {300, 120});
  int gamePresses = 0;
  gameButton->AddComponent<Button>()->onClick.AddListener([&] { ++gamePresses; });
  manager->ShowRewardVideo([&] { ++rewards; }, "tip");
  world.ui.fingers.Tap(world.ui.ScreenOf(gameButton));
  world.ui.RunUntilIdle();
  EXPECT_EQ(gamePresses, 0);
  Press("Picture");
  EXPECT_EQ(Count("clicked"), 1);
  EXPECT_TRUE(world.kits.ads->showing());
}

TEST_F(AdsTest, WithoutAReadyAdThePlayerIsToldAndNothingIsGranted) {
  // The network is not up yet on the first frame: nothing is ready.
  manager->ShowRewardVideo([&] { ++rewards; }, "75_brains");
  EXPECT_EQ(world.kits.os->toasts(), std::vector<std::string>{"Ads not ready yet!"});
  world.kits.os->SetOnline(false);
  manager->ShowRewardVideo([&] { ++rewards; }, "75_brains");
  // The offline request adds two toasts, first that no ad is ready and then that there is no
  // connection. The whole list is compared, so the order counts.
  EXPECT_EQ(world.kits.os->toasts(),
            (std::vector<std::string>{"Ads not ready yet!", "Ads not ready yet!", "No internet connection!"}));
  world.RunSeconds(7);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(Count("displayed"), 0);
}

TEST_F(AdsTest, ACallbackBoundToAnObjectThatDiedIsDropped) {
  RunUntilReady();
  GameObject* popup = world.ui.engine.CreateObject("popup");
  manager->ShowRewardVideo(popup, [&] { ++rewards; }, "50_brains");
  // The callback is tied to the popup, not to the video: the kit still reports its reward, but the
  // manager no longer calls back.
  world.ui.engine.Destroy(popup);
  world.RunSeconds(5.5f);
  EXPECT_EQ(Count("reward"), 1);
  EXPECT_EQ(rewards, 0);
}

TEST_F(AdsTest, ASecondManagerRemovesItself) {
  // The Ref turns false when its object is destroyed, so it can still be asked afterwards, where a
  // plain pointer would dangle.
  Ref<GameObject> other = world.ui.engine.CreateObject("other");
  other->AddComponent<AdsManager>(test::ValidAdsSettings());
  EXPECT_FALSE(other);  // outside a frame the copy is gone at once
  EXPECT_EQ(AdsManager::instance(), manager);
}

struct FailureCase {
  const char* name;
  bool fill;
  double failureRate;
};
// The case's name in the test log, not its bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class AdsBackOff : public AdsTest, public ::testing::WithParamInterface<FailureCase> {
 protected:
  // GetParam may be used here because GoogleTest sets the parameter before it builds the fixture.
  // A loading time of 0 makes loads fail at once, so the gaps measured are the waiting time alone.
  AdsBackOff() : AdsTest(LocalAdSettings{GetParam().fill, 0, 5, GetParam().failureRate}) {}
};

TEST_P(AdsBackOff, RetriesAfterTwoFourUpToSixtyFourSecondsAndASuccessResetsTheDelay) {
  world.RunSeconds(2);
  // Eight waits add up to 254 s, with 1 s to spare. Together with the first load, which fails in
  // the 2 s before, that gives nine failures.
  world.RunSeconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 64 + 1);
  const auto fails = TimesOf("load_failed");
  const auto loads = TimesOf("load");
  ASSERT_GE(fails.size(), 9u);
  const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
  // Failure i is followed by load i + 1, so the pair spans one wait: 2 s after the first failure,
  // 64 s after the sixth and no more from there on.
  for (int i = 0; i < 8; ++i)
    EXPECT_NEAR(loads.at(i + 1) - fails.at(i), expected[i], 0.05) << "after failure " << i + 1;
  // The counter goes on past the point where the delay stops growing.
  EXPECT_EQ(manager->rewardedRetryAttempt, static_cast<int>(fails.size()));

  // One success resets the counter: the next failure waits 2 s again.
  world.kits.ads->SetSettings(LocalAdSettings{true, 0, 5, 0});
  // 65 s outlasts the longest wait of 64 s, so the pending retry is sure to run and now finds an
  // ad.
  world.RunSeconds(65);
  ASSERT_TRUE(world.kits.ads->IsRewardedAdReady(test::kTestUnitId));
  EXPECT_EQ(manager->rewardedRetryAttempt, 0);
  // The ad already loaded can still be shown; only the loads that follow it fail again.
  world.kits.ads->SetSettings(LocalAdSettings{GetParam().fill, 0, 5, GetParam().failureRate});
  manager->ShowRewardVideo([] {}, "skip");
  world.RunSeconds(1);
  const double failedAt = TimesOf("load_failed").back();
  // The retry 2 s after the failure falls inside this time. The next one, 4 s later, does not, nor
  // does the end of the 5 s video with its own reload, so the last load seen is that retry.
  world.RunSeconds(2.5f);
  EXPECT_NEAR(TimesOf("load").back() - failedAt, 2, 0.05);
  EXPECT_EQ(manager->rewardedRetryAttempt, 2) << "the show's reload and its retry both failed";
}

INSTANTIATE_TEST_SUITE_P(Cases, AdsBackOff,
                         ::testing::Values(FailureCase{"NoFill", false, 0}, FailureCase{"NetworkFailure", true, 1}),
                         [](const auto& each) { return std::string(each.param.name); });

TEST(AdTypes, PlacementsNameTheirReasons) {
  const std::pair<AdType, const char*> table[] = {
      {AdType::BRAINS_INGAME, "brain_ingame"}, {AdType::TIPS_INGAME, "tip"},
      {AdType::SKIP_INGAME, "skip"},           {AdType::CONGRAT_75_BRAINS, "75_brains"},
      {AdType::TIPS_SHOW_50_BRAINS, "50_brains"}, {AdType::FREE_ITEM_SHOP, ""}};
  // The table is read both ways, so two types can't share a placement text: the text could lead
  // back to only one of them.
  for (const auto& [type, placement] : table) {
    EXPECT_EQ(AdPlacement(type), placement);
    EXPECT_EQ(AdTypeFromPlacement(placement), type);
  }
  EXPECT_EQ(AdTypeFromPlacement("unknown"), std::nullopt);
}

}  // namespace
}  // namespace tw

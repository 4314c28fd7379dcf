// The shop over the in-game screen: the free item's video pays 50 brains only once it has
// been watched, and without an ad the player is told why and gets nothing.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/ui/button.h"
#include "support/screen_home_fixture.h"
#include "screens/screen_shop.h"

namespace tw {
namespace {

struct ShopCase {
  const char* name;
  bool fill;
  bool online;
  int brainsAfter;
  std::vector<std::string> toasts;
};
// The case's name in the test log, not its bytes.
void PrintTo(const ShopCase& c, std::ostream* os) { *os << c.name; }

class ShopVideo : public ::testing::TestWithParam<ShopCase> {};

TEST_P(ShopVideo, PaysFiftyBrainsOnlyForAWatchedVideo) {
  const ShopCase& c = GetParam();
  test::FrontScreens game(LocalAdSettings{c.fill, 0.5f, 5, 0});
  game.world.kits.os->SetOnline(c.online);
  game.Boot({{"Brain", 7}});
  auto* shop = game.screens->ShowScreen<ScreenShop>();
  ASSERT_NE(shop, nullptr);
  game.RunSeconds(1.5f);  // the first ad has loaded, when there is one

  game.Tap(game.ObjectOf(shop->btnFreeItem));
  EXPECT_EQ(AdsManager::rewardAdsPosition, "");
  game.RunSeconds(6);
  EXPECT_EQ(game.data->brain, 7 + c.brainsAfter);
  EXPECT_EQ(game.prefs().GetInt("Brain"), 7 + c.brainsAfter);
  EXPECT_EQ(game.world.kits.os->toasts(), c.toasts);
  EXPECT_TRUE(shop->gameObject()->activeSelf()) << "the shop stays open for another video";
}

INSTANTIATE_TEST_SUITE_P(
    Shop, ShopVideo,
    ::testing::Values(ShopCase{"Watched", true, true, 50, {}},
                      ShopCase{"NoAd", false, true, 0, {AdsManager::kAdsNotReady}},
                      ShopCase{"Offline", false, false, 0, {AdsManager::kAdsNotReady, AdsManager::kNoInternet}}),
    [](const auto& each) { return std::string(each.param.name); });

// The green "watch a video" pill below the picture is the part a player taps first.
TEST(Shop, EveryPartOfTheFreeItemStartsTheVideo) {
  for (const char* part : {"", "Video", "Video/Label"}) {
    test::FrontScreens game;
    game.Boot();
    auto* shop = game.screens->ShowScreen<ScreenShop>();
    game.RunSeconds(1.5f);
    GameObject* item = game.ObjectOf(shop->btnFreeItem);
    GameObject* target = *part ? item->Find(part) : item;
    ASSERT_NE(target, nullptr) << part;
    game.Tap(target);
    EXPECT_TRUE(game.world.kits.ads->showing()) << "a tap on '" << part << "' started no video";
  }
}

TEST(Shop, AVideoClosedEarlyPaysNothingAndCloseHidesOnlyTheShop) {
  test::FrontScreens game;
  game.Boot();
  auto* shop = game.screens->ShowScreen<ScreenShop>();
  game.RunSeconds(1.5f);
  game.Tap(game.ObjectOf(shop->btnFreeItem));
  ASSERT_TRUE(game.world.kits.ads->showing());
  game.RunSeconds(1);
  game.Tap(game.world.kits.ads->overlay()->Find("Close"));
  game.RunSeconds(6);
  EXPECT_EQ(game.data->brain, 0);

  game.Tap(game.ObjectOf(shop->btnClose));
  EXPECT_FALSE(shop->gameObject()->activeSelf());
}

}  // namespace
}  // namespace tw

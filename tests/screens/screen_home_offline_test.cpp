// The offline notice: shown at start without a network, it opens the Wi-Fi settings and
// closes by itself within a frame of the device coming online.
#include <gtest/gtest.h>

#include "game_core/events_key.h"
#include "game_core/ui_hooks.h"
#include "support/screen_home_fixture.h"
#include "screens/popup_internet_connection.h"

namespace tw {
namespace {

struct TurnOnListener : Component {
  std::vector<bool> payloads;
  void On(const EventParam& p) { payloads.push_back(ParamAs<bool>(p) && *ParamAs<bool>(p)); }
};

TEST(OfflinePopup, ShownAtStartOfflineOpensWifiAndClosesOnceOnline) {
  test::FrontScreens game;
  LocalOsKit* os = game.world.kits.os;
  os->SetOnline(false);
  UiHooks::Of(game.engine()).isOnline = [os] { return os->online(); };
  game.Boot();
  auto* popup = game.popups->GetPopup<PopupInternetConnection>();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->isShow);
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  auto* listener = game.engine().CreateObject("Listener")->AddComponent<TurnOnListener>();
  game.bus->AddListener(EventsKey::TURN_ON_INTERNET, EventCallback::Bind(listener, &TurnOnListener::On));

  game.RunSeconds(0.6f);
  game.Tap(game.ObjectOf(popup->btnOk));
  EXPECT_EQ(os->openedSettings(), std::vector<std::string>{"android.settings.WIFI_SETTINGS"});
  game.Run(30);
  EXPECT_TRUE(popup->isShow) << "still offline";

  os->SetOnline(true);
  game.Run(1);
  EXPECT_FALSE(popup->isShow);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_EQ(listener->payloads, std::vector<bool>{true});
}

}  // namespace
}  // namespace tw

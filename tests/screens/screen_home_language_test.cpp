// The language popup on the real templates and text table: picking a row switches every
// label, shown or hidden, marks only that row and is kept in the preferences store.
#include <gtest/gtest.h>

#include "localisation/item_language_country.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/screen_home_fixture.h"
#include "screens/popup_language.h"
#include "screens/screen_shop.h"

namespace tw {
namespace {

ItemLanguageCountry* Row(PopupLanguage& popup, CountryCode code) {
  for (auto* row : popup.gameObject()->GetComponentsInChildren<ItemLanguageCountry>(true))
    if (row->countryCode == code) return row;
  return nullptr;
}

TEST(LanguagePopup, PickingHindiReachesEveryLabelAndIsStored) {
  test::FrontScreens game;
  game.Boot();
  auto* popup = game.popups->ShowPopup<PopupLanguage>();
  ASSERT_NE(popup, nullptr);
  game.RunSeconds(0.6f);  // the panel has popped in
  auto* title = popup->gameObject()->Find("MainPanel/Title")->GetComponent<Text>();
  EXPECT_EQ(title->text(), "Choose a language");
  ASSERT_TRUE(Row(*popup, CountryCode::EN)->imgSlected->gameObject()->activeSelf());

  ItemLanguageCountry* hindi = Row(*popup, CountryCode::INDIA);
  ASSERT_NE(hindi, nullptr);
  game.Tap(hindi->gameObject());

  EXPECT_EQ(game.prefs().GetInt("CurrentLanguage", -1), 2);
  EXPECT_EQ(title->text(), "भाषा चुनें");
  for (CountryCode code : kAllCountryCodes) {
    ItemLanguageCountry* row = Row(*popup, code);
    EXPECT_EQ(row->imgSlected->gameObject()->activeSelf(), code == CountryCode::INDIA) << CountryCodeName(code);
    EXPECT_EQ(row->tmpCountryNameTranslate->gameObject()->activeSelf(), code != CountryCode::INDIA);
  }
  EXPECT_EQ(Row(*popup, CountryCode::EN)->tmpCountryNameTranslate->text(), "अंग्रेज़ी");
  EXPECT_EQ(Row(*popup, CountryCode::EN)->tmpCountryName->text(), "English");

  // The shop was never shown: its labels still follow once it is.
  auto* shop = game.screens->ShowScreen<ScreenShop>();
  game.Run(2);
  EXPECT_EQ(shop->gameObject()->Find("Panel/Title")->GetComponent<Text>()->text(), "दुकान");

  game.Tap(game.ObjectOf(popup->btnClose));
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  // Another run reads the same store.
  PrefsStore again(game.world.dir.path());
  EXPECT_EQ(again.GetInt("CurrentLanguage", -1), 2);
}

TEST(LanguagePopup, OpeningItManyTimesKeepsOneSubscriptionPerRow) {
  test::FrontScreens game;
  game.Boot();
  // The press feedback listens to each button too; the row must add nothing per opening.
  auto* popup = game.popups->ShowPopup<PopupLanguage>();
  game.Run(2);
  std::vector<int> first;
  for (auto* row : popup->gameObject()->GetComponentsInChildren<ItemLanguageCountry>())
    first.push_back(row->btnSelect->onClick.listenerCount());
  for (int i = 0; i < 5; ++i) {
    game.popups->HidePopup<PopupLanguage>();
    game.Run(1);
    game.popups->ShowPopup<PopupLanguage>();
    game.Run(2);
  }
  std::vector<int> last;
  for (auto* row : popup->gameObject()->GetComponentsInChildren<ItemLanguageCountry>()) {
    last.push_back(row->btnSelect->onClick.listenerCount());
    EXPECT_TRUE(row->subscribed());
  }
  EXPECT_EQ(last, first);
  ASSERT_EQ(last.size(), 4u);
}

}  // namespace
}  // namespace tw

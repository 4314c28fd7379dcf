#include "screens/screen_shop.h"

#include <stdexcept>

#include "game_core/data_game.h"
#include "game_core/game_config.h"
#include "localisation/needed_ref.h"
#include "platform/ui/button.h"
#include "screens/game_lookup.h"
#include "services/ads_manager.h"

namespace tw {

void ScreenShop::OnInit() {
  NeededRef(btnClose, *this, "btnClose").onClick.AddListener(this, &ScreenShop::OnBtnCloseClick);
  NeededRef(btnFreeItem, *this, "btnFreeItem").onClick.AddListener(this, &ScreenShop::OnBtnFreeItemClick);
}

void ScreenShop::OnShow() { ScreenBase::OnShow(); }

void ScreenShop::OnBtnCloseClick() { OnHide(); }

void ScreenShop::OnBtnFreeItemClick() {
  AdsManager* ads = AdsManager::instance();
  if (!ads) throw std::logic_error("ScreenShop's free item needs the AdsManager, and the game has none");
  // Bound to the shop, so a reward that comes back after the scene is gone pays nothing
  // into a record that no longer exists.
  ads->ShowRewardVideo(
      this, [] { NeededDataGame("ScreenShop's free item").AddBrain(GameConfig::BrainInShop); }, kFreeItemPlacement);
}

Button* ScreenShop::BackButton() const { return btnClose.get(); }

}  // namespace tw

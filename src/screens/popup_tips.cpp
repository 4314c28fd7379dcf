/*
 * Shows the tip for the current level and mode as an animation, a sprite or a text. OnShow looks
 * the tip up in TipsConfig and passes it to Setup, which fills one form and switches the others
 * off. An animation is a live object remembered in currentEraseTip, which RemoveAnimatedTip
 * destroys on close and before a new tip. A separate button offers brains for a video.
 */
#include "screens/popup_tips.h"

#include "game_core/data_game.h"
#include "game_core/data_manager.h"
#include "game_core/level_manager.h"
#include "localisation/localisation_system.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/ad_type.h"
#include "services/ads_manager.h"
#include "services/analytics_event.h"
#include "services/analytics_manager.h"

namespace tw {

void PopupTips::OnInit() {
  if (Button* b = btnShowAds.get()) b->onClick.AddListener(this, &PopupTips::OnBtnShowAdsClick);
  if (Button* b = btnClose.get()) b->onClick.AddListener(this, &PopupTips::OnBtnCloseClick);
}

void PopupTips::OnShow() {
  PopupBase::OnShow();
  // OnBtnShowAdsClick hides this button, so each showing has to bring it back.
  if (Button* b = btnShowAds.get()) b->gameObject()->SetActive(true);
  // Runs before Setup, so an animation left by a hide that bypassed the close button does not
  // remain beside the new tip.
  RemoveAnimatedTip();
  DataManager* dm = DataManager::Instance();
  const LevelManager* lm = LevelManager::Instance();
  const GameMode mode = lm ? lm->gameMode : GameMode::main;
  const DataGame* data = dm ? dm->GetData<DataGame>() : nullptr;
  const TipsConfig* tips = dm ? dm->GetDataConfig<TipsConfig>() : nullptr;
  if (tips && data) Setup(tips->GetTipOfLevelInMode(data->GetCurrentLevel(mode), mode));
}

void PopupTips::Setup(const TipConfigData& tipData) {
  Image* img = imgTips.get();
  Text* text = tmpTips.get();
  // Takes a Component so that both Image and Text fit, and ignores null.
  const auto show = [](Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
  };
  switch (tipData.tipType) {
    case TipType::Anim: {
      show(img, false);
      show(text, false);
      Transform* parent = transParrentTips.get();
      if (GameObject* tip = tipData.transTip.Instantiate(engine(), parent ? parent->gameObject() : nullptr)) {
        // Overwrites the template root's own scale, so the tip is scaled by its parents alone.
        tip->transform()->SetLocalScale({1, 1, 1});
        currentEraseTip = tip;
      }
      break;
    }
    case TipType::Image:
      if (img) img->SetSprite(tipData.sprTip);
      show(img, true);
      show(text, false);
      break;
    case TipType::Text:
      if (text)
        text->SetText(LocalisationSystem::Instance() ? LocalisationSystem::Instance()->GetLocalisedValue(tipData.strTip)
                                                     : tipData.strTip);
      show(text, true);
      show(img, false);
      break;
    case TipType::None: break;
  }
}

void PopupTips::RemoveAnimatedTip() {
  if (GameObject* tip = currentEraseTip.get()) engine().Destroy(tip);
  // Cleared so that a second call, such as the OnShow after a close, finds nothing to destroy.
  currentEraseTip = nullptr;
}

void PopupTips::OnBtnCloseClick() {
  OnHide();
  RemoveAnimatedTip();
}

void PopupTips::OnBtnShowAdsClick() {
  // Hidden before the request, so one showing asks for one video at most; the button stays hidden
  // until the next OnShow.
  if (Button* b = btnShowAds.get()) b->gameObject()->SetActive(false);
  if (AdsManager* ads = AdsManager::instance())
    ads->ShowRewardVideo(this, [] {
      // The callback captures nothing of the popup and looks the managers up only when it runs, so
      // it needs no check that the popup still exists.
      if (DataManager* dm = DataManager::Instance())
        if (DataGame* data = dm->GetData<DataGame>()) data->AddBrain(kVideoBrains);
      if (AnalyticsManager* a = AnalyticsManager::Instance())
        a->LogEventClickFeatureInGame(AnalyticsFeature::BRAINS_50_TIP_BTN);
    }, std::string(AdPlacement(AdType::TIPS_SHOW_50_BRAINS)));
}

Button* PopupTips::BackButton() const { return btnClose.get(); }

}  // namespace tw

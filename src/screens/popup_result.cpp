/*
 * Runs the end of a level: SetResult pays the reward and fills the popup, the rating buttons
 * record a choice in amount, and Next moves the game on. The video button is a detour to the same
 * exit, since its callback adds brains and then calls OnBtnNextClick. That exit reads amount and
 * is75BrainsClick for its analytics and clears both. Where a manager or record is absent, the step
 * that needs it is skipped or uses a default.
 */
#include "screens/popup_result.h"

#include <fmt/format.h>

#include "game_core/congrats_config.h"
#include "game_core/data_game.h"
#include "game_core/data_manager.h"
#include "game_core/game_config.h"
#include "game_core/level_manager.h"
#include "localisation/localisation_system.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "screens/screen_game.h"
#include "screens/screen_manager.h"
#include "services/ad_type.h"
#include "services/ads_manager.h"
#include "services/analytics_event.h"
#include "services/analytics_manager.h"

namespace tw {

namespace {

DataGame* Progress() {
  DataManager* dm = DataManager::Instance();
  return dm ? dm->GetData<DataGame>() : nullptr;
}

// Falls back to the main mode without a level manager, so callers need no null check.
GameMode Mode() {
  const LevelManager* lm = LevelManager::Instance();
  return lm ? lm->gameMode : GameMode::main;
}

void SetShown(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

void PopupResult::OnInit() {
  if (Button* b = btnNext.get()) b->onClick.AddListener(this, &PopupResult::OnBtnNextClick);
  if (Button* b = btnAds75Brains.get()) b->onClick.AddListener(this, &PopupResult::OnBtnAds75BrainsClick);
  if (Button* b = btnLike.get()) b->onClick.AddListener(this, &PopupResult::OnBtnLikeClick);
  if (Button* b = btnDislike.get()) b->onClick.AddListener(this, &PopupResult::OnBtnDislikeClick);
  if (Text* t = tmpBrainReward.get()) t->SetText(fmt::format("+{}", GameConfig::BrainPerLevel));
}

// Call it once per win: each call with both flags true adds BrainPerLevel again. It must also run
// before Next, which moves the current level on.
void PopupResult::SetResult(bool isWin, bool isReward) {
  if (Button* b = btnNext.get()) SetShown(b->gameObject(), isWin);
  SetShown(objReward.get(), isReward);
  if (isWin) {
    DataGame* data = Progress();
    if (isReward && data) data->AddBrain(GameConfig::BrainPerLevel);
    const GameMode mode = Mode();
    // Without a progress record the text is chosen as for level 1, without a CongratsConfig the
    // default key serves, and without a LocalisationSystem the key itself is shown.
    const int level = data ? data->GetCurrentLevel(mode) : 1;
    DataManager* dm = DataManager::Instance();
    const CongratsConfig* congrats = dm ? dm->GetDataConfig<CongratsConfig>() : nullptr;
    const std::string key =
        congrats ? congrats->GetCongratsOfLevelInMode(level, mode) : std::string(CongratsConfig::kDefaultKey);
    if (Text* t = tmpContent.get())
      t->SetText(LocalisationSystem::Instance() ? LocalisationSystem::Instance()->GetLocalisedValue(key) : key);
  }
  if (Button* b = btnLike.get()) b->SetInteractable(true);
  if (Button* b = btnDislike.get()) b->SetInteractable(true);
  ShowChosen();
}

void PopupResult::ShowChosen() {
  SetShown(objLikeChosen.get(), amount == 1);
  SetShown(objDislikeChosen.get(), amount == 0);
}

// The chosen button is disabled and the other stays open for a change of mind: Rate(1) turns Like
// off, keeps Dislike on and shows only the Like mark.
void PopupResult::Rate(int value) {
  if (Button* b = btnLike.get()) b->SetInteractable(value != 1);
  if (Button* b = btnDislike.get()) b->SetInteractable(value != 0);
  amount = value;
  ShowChosen();
}

void PopupResult::OnBtnLikeClick() { Rate(1); }
void PopupResult::OnBtnDislikeClick() { Rate(0); }

void PopupResult::OnBtnAds75BrainsClick() {
  AdsManager* ads = AdsManager::instance();
  if (!ads) return;
  // The callback may run after the popup is gone, so it holds a Ref and does nothing when that is
  // null.
  Ref<PopupResult> self(this);
  ads->ShowRewardVideo(this, [self] {
    PopupResult* p = self.get();
    if (!p) return;
    if (DataGame* data = Progress()) data->AddBrain(kVideoBrains);
    // Set before OnBtnNextClick, which reads the flag to choose its event and then clears it.
    p->is75BrainsClick = true;
    p->OnBtnNextClick();
  }, std::string(AdPlacement(AdType::CONGRAT_75_BRAINS)));
}

void PopupResult::OnBtnNextClick() {
  OnHide();
  const GameMode mode = Mode();
  DataGame* data = Progress();
  ScreenManager* sm = ScreenManager::Instance();
  // Tested before advancing: the last level of a mode has no successor, so the game screen gives
  // way to home instead.
  if (data && data->IsMaxLevel(mode)) {
    if (sm) {
      sm->HideScreen<ScreenGame>();
      ShowScreenNamed(*sm, kScreenHome);
      sm->ClearStack();
    }
  } else if (data) {
    data->OnSelectNextlevel(mode);
    if (ScreenGame* game = sm ? sm->GetScreen<ScreenGame>() : nullptr)
      game->PlayLevel(data->GetCurrentLevel(mode), nullptr);
  }
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  if (analytics && (amount == 1 || amount == 0) && data) {
    const std::string eventName = fmt::format(
        "{0}{1}", GameModeName(mode), amount == 1 ? AnalyticsEvent::LIKES : AnalyticsEvent::DISLIKES);
    analytics->LogEventLikeOrDislike(eventName, std::to_string(data->GetCurrentLevel(mode)));
  }
  // SetResult does not reset the rating, so without this the next win would open with the old
  // mark.
  amount = -1;
  if (analytics)
    analytics->LogEventClickFeatureInGame(is75BrainsClick ? AnalyticsFeature::BRAINS_75_BTN
                                                          : AnalyticsFeature::NEXT_BTN);
  is75BrainsClick = false;
}

}  // namespace tw

/*
 * Runs the screen around a level: it starts levels behind a fading cover, takes brains or rewarded
 * videos for tips and skips, and acts as the stage that the level lifecycle calls. Brain changes
 * and click blocking arrive as Observer events and end in the counter, the button faces or the
 * buttons' interactable state. The opened tip and the count of skip videos live in the preference
 * store, so the faces are worked out afresh from the store, the brain count and `level`. Fades and
 * videos finish later, so their callbacks check that the screen still exists before using it.
 */
#include "screens/screen_game.h"

#include <fmt/format.h>

#include "game_core/core_services.h"
#include "game_core/data_game.h"
#include "game_core/data_key.h"
#include "game_core/data_manager.h"
#include "game_core/events_key.h"
#include "game_core/game_config.h"
#include "game_core/level_item.h"
#include "game_core/level_manager.h"
#include "game_core/observer.h"
#include "game_core/provided.h"
#include "localisation/localisation_system.h"
#include "platform/core/transform.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/popup_manager.h"
#include "screens/popup_result.h"
#include "screens/popup_tips.h"
#include "screens/screen_manager.h"
#include "services/ad_type.h"
#include "services/ads_manager.h"
#include "services/analytics_event.h"
#include "services/analytics_manager.h"
#include "sound/audio_manager.h"

namespace tw {

namespace {

DataGame* Progress() {
  DataManager* dm = DataManager::Instance();
  return dm ? dm->GetData<DataGame>() : nullptr;
}

// A negative value is how the tip and skip prices are charged.
void AddBrain(int value) {
  if (DataGame* data = Progress()) data->AddBrain(value);
}

void Feature(std::string_view name) {
  if (AnalyticsManager* a = AnalyticsManager::Instance()) a->LogEventClickFeatureInGame(name);
}

void Raise(std::string_view key, bool value) {
  if (Observer* bus = Observer::Instance()) bus->InvokeEvent(key, value);
}

void ShowTipsPopup() {
  if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup<PopupTips>();
}

// Without an ads manager the request is dropped and `onReward` never runs.
void AskVideo(Object* owner, AdType type, std::function<void()> onReward) {
  if (AdsManager* ads = AdsManager::instance())
    ads->ShowRewardVideo(owner, std::move(onReward), std::string(AdPlacement(type)));
}

}  // namespace

// Calls the found screen's OnShow directly and hides nothing itself, so a caller that wants the
// old screen gone hides it first, as Leave does.
void ShowScreenNamed(ScreenManager& screens, std::string_view name) {
  if (ScreenBase* s = screens.Registered(name)) s->OnShow();
}

void ScreenGame::OnInit() {
  // One table pairs the buttons with their handlers; a button that content leaves unset is
  // skipped.
  const std::pair<Ref<Button>*, void (ScreenGame::*)()> wiring[] = {
      {&btnReset, &ScreenGame::OnBtnResetClick},   {&btnHome, &ScreenGame::OnBtnHomeClick},
      {&btnBack, &ScreenGame::OnBtnBackClick},     {&btnBrain, &ScreenGame::OnBtnBrainClick},
      {&btnTip, &ScreenGame::OnBtnTipClick},       {&btnSkip, &ScreenGame::OnBtnSkipClick},
      {&btnAddBrain, &ScreenGame::OnBtnAddBrainClick}, {&btnShop, &ScreenGame::OnBtnShopClick}};
  for (auto& [button, handler] : wiring)
    if (Button* b = button->get()) b->onClick.AddListener(this, handler);
  // The handles are kept as members because OnRelease has to remove the same ones that were added
  // here.
  updateBrainHandle = EventCallback::Bind(this, &ScreenGame::OnBrainUpdate);
  onDoneGameHandle = EventCallback::Bind(this, &ScreenGame::OnBlockClick);
  if (Observer* bus = Observer::Instance()) {
    bus->AddListener(EventsKey::ON_BRAIN_UPDATE, updateBrainHandle);
    bus->AddListener(EventsKey::BLOCK_CLICK, onDoneGameHandle);
  }
  // The event reports later changes only, so the starting count is drawn here.
  UpdateBrainText();
  Provided<LevelStage>::Set(*this);
}

void ScreenGame::OnDestroy() {
  // Withdrawn before the base tears the screen down, so the level lifecycle no longer finds this
  // stage.
  Provided<LevelStage>::Clear(*this);
  ScreenBase::OnDestroy();
}

void ScreenGame::OnRelease() {
  if (Observer* bus = Observer::Instance()) {
    bus->RemoveListener(EventsKey::ON_BRAIN_UPDATE, updateBrainHandle);
    bus->RemoveListener(EventsKey::BLOCK_CLICK, onDoneGameHandle);
  }
}

void ScreenGame::OnBrainUpdate(const EventParam&) { UpdateBrainText(); }

// The payload is the new state of the buttons: false blocks them, true frees them. A payload that
// is not a bool is ignored.
void ScreenGame::OnBlockClick(const EventParam& payload) {
  if (const bool* on = ParamAs<bool>(payload)) IsInteractable(*on);
}

void ScreenGame::OnShow() {
  ScreenBase::OnShow();
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(AudioType::GAME_MUSIC, 0.85f, true);
}

// Hiding does more than deactivate the view: the level manager is told, the result popup is hidden
// and the background music takes over again, so Leave gets all of this from one call.
void ScreenGame::OnHide() {
  ScreenBase::OnHide();
  if (LevelManager* lm = LevelManager::Instance()) lm->OnBackGame();
  if (PopupManager* pm = PopupManager::Instance()) pm->HidePopup<PopupResult>();
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(AudioType::BG_MUSIC, 0.85f, true);
}

void ScreenGame::PlayLevel(int lv, std::function<void()> OnLoadedLevel) {
  // Set at once, while the load waits for black, so the button faces and the title drawn by
  // ShowCover already use the new number.
  level = lv;
  Ref<ScreenGame> self(this);
  ShowCover(nullptr, [self, OnLoadedLevel = std::move(OnLoadedLevel)] {
    ScreenGame* s = self.get();
    if (!s) return;
    // Despite its name this runs before LoadLevel, with the cover fully opaque.
    if (OnLoadedLevel) OnLoadedLevel();
    LevelManager* lm = LevelManager::Instance();
    if (!lm) return;
    lm->LoadLevel(s->level);
    // Only a level above the highest passed one is logged and timed: with 12 passed, level 13
    // counts and a replay of 12 does not.
    if (s->level > s->GetHighestLevel()) {
      if (AnalyticsManager* a = AnalyticsManager::Instance())
        a->LogEventLevelPlay(std::to_string(s->level), GameModeName(lm->gameMode));
      lm->CountTimePlayPerLevel();
    }
  });
}

void ScreenGame::ShowCover(std::function<void()> OnCompleteEvent, std::function<void()> OnLevelShow) {
  Image* cover = imgCover.get();
  if (!cover) {
    // Content without a cover still changes the level, only without the fade.
    if (OnLevelShow) OnLevelShow();
    if (OnCompleteEvent) OnCompleteEvent();
    return;
  }
  Tweens& tweens = Tweens::Of(engine());
  // A fade still running on the cover is stopped first, or two tweens would drive the same colour.
  tweens.Kill(cover);
  cover->gameObject()->SetActive(true);
  // The canvas stays off during the fade in and comes back at black, once the title has its new
  // text.
  if (Canvas* c = myCanvas.get()) c->SetEnabled(false);
  ShowBg(false);
  cover->SetColor({0, 0, 0, 0});
  const auto get = [cover] { return cover->color(); };
  const auto set = [cover](Color c) { cover->SetColor(c); };
  Ref<ScreenGame> self(this);
  tweens.Fade(cover, get, set, 1, kCoverIn)
      .OnComplete([self, cover, get, set, OnCompleteEvent, OnLevelShow] {
        ScreenGame* s = self.get();
        if (!s) return;
        // The title changes only while the cover is black. If the localised word is "Level" and
        // `level` is 7, it reads "Level 7".
        if (Text* title = s->tmpLevel.get()) {
          const std::string word = LocalisationSystem::Instance()
                                       ? LocalisationSystem::Instance()->GetLocalisedValue("level")
                                       : std::string("level");
          title->SetText(fmt::format("{0} {1}", word, s->level));
        }
        if (Canvas* c = s->myCanvas.get()) c->SetEnabled(true);
        if (OnLevelShow) OnLevelShow();
        // The fade out is created after OnLevelShow returns, so what that callback does at once
        // stays hidden. A full run takes 0.5 + 0.05 + 0.75 = 1.3 seconds of tween time.
        Tweens::Of(s->engine())
            .Fade(cover, get, set, 0, kCoverOut)
            .SetDelay(kCoverHold)
            .OnComplete([cover, OnCompleteEvent] {
              // The cover is switched off before the callback, which therefore starts with the
              // screen uncovered.
              cover->gameObject()->SetActive(false);
              if (OnCompleteEvent) OnCompleteEvent();
            });
      });
  // These two run straight away, not at black: the faces follow the current level, and buttons
  // that a BLOCK_CLICK event had turned off work again.
  UpdateBottomButtonsUI();
  IsInteractable(true);
}

int ScreenGame::Brains() const {
  const DataGame* data = Progress();
  return data ? data->brain : 0;
}

void ScreenGame::UpdateBrainText() {
  if (Text* t = tmpBrain.get()) t->SetText(std::to_string(Brains()));
  UpdateBottomButtonsUI();
}

// Either face may be null, which leaves that side alone.
void ScreenGame::SetFaces(GameObject* on, GameObject* off) {
  if (on) on->SetActive(true);
  if (off) off->SetActive(false);
}

void ScreenGame::UpdateBottomButtonsUI() {
  // Picks one face per button from the brain count. With 60 brains the tip button shows its brain
  // face, as 60 covers 50, while the skip button shows its video face, as 60 is below 100.
  const int b = Brains();
  GameObject* open = tipOpenGO.get();
  // The stored tip level defaults to 0 and so does `level`; the check for `level > 0` keeps the
  // two defaults from matching before a level has been started.
  if (open && CoreServices::Prefs(engine()).GetInt(DataKey::Tip, 0) == level && level > 0) {
    SetFaces(open, tipViewAdGO.get());
    // The tip button has three faces, so a second call hides the remaining one.
    SetFaces(nullptr, tipBrainGO.get());
  } else {
    if (open) open->SetActive(false);
    if (b < kTipPrice)
      SetFaces(tipViewAdGO.get(), tipBrainGO.get());
    else
      SetFaces(tipBrainGO.get(), tipViewAdGO.get());
  }
  if (b < kSkipPrice) {
    UpdateNumberAdToSkip();
    SetFaces(skipViewAdGO.get(), skipBrainGO.get());
  } else {
    SetFaces(skipBrainGO.get(), skipViewAdGO.get());
  }
}

// The stored count goes back to 0 on the second video, so the skip flow shows "(0/2)" or "(1/2)".
void ScreenGame::UpdateNumberAdToSkip() {
  if (Text* t = tmpNumberAdToSkip.get())
    t->SetText(fmt::format("({0}/2)", CoreServices::Prefs(engine()).GetInt(DataKey::AdAmountToSkip, 0)));
}

void ScreenGame::IsInteractable(bool isCanClick) {
  for (const Ref<Button>* b : {&btnReset, &btnHome, &btnBack, &btnBrain, &btnTip, &btnSkip, &btnAddBrain, &btnShop})
    if (Button* button = b->get()) button->SetInteractable(isCanClick);
}

void ScreenGame::ShowBg(bool isShow) {
  if (Image* bg = imgBg.get()) {
    bg->gameObject()->SetActive(isShow);
    bg->SetEnabled(isShow);
  }
}

void ScreenGame::SetBgColor(Color color) {
  if (Image* bg = imgBg.get()) bg->SetColor(color);
}

Transform* ScreenGame::DoneMark() { return tfDone.get(); }

// Only fills in the result popup; ShowResult is the call that opens it.
void ScreenGame::PrepareResult(bool isWin, bool isReward) {
  if (PopupManager* pm = PopupManager::Instance())
    if (PopupResult* result = pm->GetPopup<PopupResult>()) result->SetResult(isWin, isReward);
}

void ScreenGame::PlayWinSound() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOnceShoot(AudioType::UI_WIN, 1);
}

void ScreenGame::ShowResult() {
  if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup<PopupResult>();
  if (Transform* done = tfDone.get()) done->gameObject()->SetActive(false);
}

void ScreenGame::HideTips() {
  if (PopupManager* pm = PopupManager::Instance()) pm->HidePopup<PopupTips>();
}

// Each mode has its own key in the store. Without a level manager, or in a mode not listed here,
// the answer is 0, the same as nothing passed.
int ScreenGame::GetHighestLevel() const {
  const LevelManager* lm = LevelManager::Instance();
  if (!lm) return 0;
  std::string_view key;
  switch (lm->gameMode) {
    case GameMode::main: key = DataKey::HighestMainLevel; break;
    case GameMode::save: key = DataKey::HighestSgLevel; break;
    case GameMode::erase: key = DataKey::HighestEraseLevel; break;
    default: return 0;
  }
  return CoreServices::Prefs(engine()).GetInt(key, 0);
}

void ScreenGame::OnBtnResetClick() {
  if (PopupManager* pm = PopupManager::Instance()) pm->HidePopup<PopupResult>();
  if (Transform* done = tfDone.get()) done->gameObject()->SetActive(false);
  // Blocks the buttons before the reload; they stay off until ShowCover or a BLOCK_CLICK event
  // carrying true turns them on.
  Raise(EventsKey::BLOCK_CLICK, false);
  if (LevelManager* lm = LevelManager::Instance()) lm->ReloadLevel();
}

void ScreenGame::Leave(bool toHome) {
  // Hiding the screen tells the level it is being left (LevelItem::OnLeave): a win still under
  // way, such as main level 14's, stops there.
  OnHide();
  if (ScreenManager* sm = ScreenManager::Instance()) {
    // Going home empties the back stack after showing the home screen, while going back needs the
    // stack to find the previous screen.
    if (toHome) {
      ShowScreenNamed(*sm, kScreenHome);
      sm->ClearStack();
    } else {
      sm->ShowBackScreen();
    }
  }
  if (DataGame* data = Progress()) data->ClearInGameData();
  Feature(toHome ? AnalyticsFeature::INGAME_BACK_TO_HOME : AnalyticsFeature::INGAME_BACK_TO_LEVEL_LIST);
}

void ScreenGame::OnBtnHomeClick() { Leave(true); }
void ScreenGame::OnBtnBackClick() { Leave(false); }

// Brains are not tied to a level, so this reward skips the SameLevelStill check that tips and
// skips make.
void ScreenGame::OnBtnBrainClick() {
  AskVideo(this, AdType::BRAINS_INGAME, [] {
    AddBrain(GameConfig::BrainInGame);
    Feature(AnalyticsFeature::INGAME_50_BRAINS_BTN);
  });
}

void ScreenGame::OpenTip() {
  // Stored before the faces are refreshed, since they compare this value with `level`. There is
  // one slot: opening the tip of level 8 replaces that of level 7.
  CoreServices::Prefs(engine()).SetInt(DataKey::Tip, level);
  ShowTipsPopup();
  UpdateBottomButtonsUI();
}

namespace {
// Levels still to be made show only the background and have no tip: brains spent on one
// would buy nothing. Skipping such a level still moves the player on.
bool LevelOnScreen() {
  LevelManager* lm = LevelManager::Instance();
  return lm && lm->levelItem.get();
}
}  // namespace

// The level and mode are copied when the video is requested and compared when the returned
// function is called. A video requested on main level 5 gives false once level 6 is on, the mode
// has changed, the level is won or the screen is inactive.
std::function<bool()> ScreenGame::SameLevelStill() {
  const LevelManager* lm = LevelManager::Instance();
  const GameMode mode = lm ? lm->gameMode : GameMode::main;
  return [self = Ref<ScreenGame>(this), mode, asked = level] {
    const ScreenGame* s = self.get();
    const LevelManager* now = LevelManager::Instance();
    return s && now && s->gameObject()->activeInHierarchy() && s->level == asked && now->gameMode == mode &&
           !now->isWin;
  };
}

void ScreenGame::OnBtnTipClick() {
  if (!LevelOnScreen()) {
    // The click still counts, so the tip button's figures do not depend on which levels
    // exist yet.
    Feature(AnalyticsFeature::INGAME_TIP_BTN);
    return;
  }
  PrefsStore& prefs = CoreServices::Prefs(engine());
  // Cheapest way first: a tip already opened is free, then brains, then a video. With 60 brains a
  // new tip leaves 10; with 49 a video is requested.
  if (prefs.GetInt(DataKey::Tip, 0) == level) {
    ShowTipsPopup();
  } else if (Brains() >= kTipPrice) {
    OpenTip();
    AddBrain(-kTipPrice);
  } else {
    AskVideo(this, AdType::TIPS_INGAME, [self = Ref<ScreenGame>(this), same = SameLevelStill()] {
      if (ScreenGame* s = self.get(); s && same()) s->OpenTip();
    });
  }
  Feature(AnalyticsFeature::INGAME_TIP_BTN);
}

void ScreenGame::OnBtnSkipClick() {
  if (Brains() >= kSkipPrice) {
    // Clicks are blocked before the charge, so a second tap cannot pay again while the win is
    // under way.
    Raise(EventsKey::BLOCK_CLICK, false);
    AddBrain(-kSkipPrice);
    // A skip takes the same route as a real win.
    if (LevelManager* lm = LevelManager::Instance()) lm->OnWin();
  } else {
    AskVideo(this, AdType::SKIP_INGAME, [self = Ref<ScreenGame>(this), same = SameLevelStill()] {
      ScreenGame* s = self.get();
      if (!s || !same()) return;
      PrefsStore& prefs = CoreServices::Prefs(s->engine());
      const int n = prefs.GetInt(DataKey::AdAmountToSkip, 0);
      // A count of 1 means this is the second video: the first stores 1, the second resets it to 0
      // and wins the level. The count is not kept per level, so one video watched on level 5 still
      // counts on level 6.
      if (n == 1) {
        prefs.SetInt(DataKey::AdAmountToSkip, 0);
        if (LevelManager* lm = LevelManager::Instance()) lm->OnWin();
        Raise(EventsKey::BLOCK_CLICK, false);
      } else {
        prefs.SetInt(DataKey::AdAmountToSkip, n + 1);
      }
      s->UpdateNumberAdToSkip();
    });
  }
  Feature(AnalyticsFeature::INGAME_SKIP_BTN);
}

void ScreenGame::OnBtnAddBrainClick() { AddBrain(1000); }

// OnHide is not called here, so opening the shop does not tell the level that it is being left.
void ScreenGame::OnBtnShopClick() {
  if (ScreenManager* sm = ScreenManager::Instance()) ShowScreenNamed(*sm, kScreenShop);
}

// While the cover fades in it takes every touch, so the key, which presses only what a finger
// could, waits too: leaving then would let the level on its way appear over another screen.
Button* ScreenGame::BackButton() const { return btnBack.get(); }

}  // namespace tw

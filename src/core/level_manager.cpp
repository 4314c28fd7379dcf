#include "core/level_manager.h"

#include <string>

#include "core/data_game.h"
#include "core/data_manager.h"
#include "core/level_item.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "services/analytics_manager.h"
#include "ui/audio_manager.h"
#include "ui/popup_manager.h"
#include "ui/popup_result.h"
#include "ui/popup_tips.h"
#include "ui/screen_game.h"
#include "ui/screen_manager.h"

namespace tw {

namespace {

ScreenGame* Game() {
  ScreenManager* sm = ScreenManager::Instance();
  return sm ? sm->GetScreen<ScreenGame>() : nullptr;
}

DataGame* Progress() {
  DataManager* dm = DataManager::Instance();
  return dm ? dm->GetData<DataGame>() : nullptr;
}

}  // namespace

void LevelManager::LoadLevel(int level) {
  currentLevel = level;
  ClearLevel();
  LevelConfig* config = levelConfig.get();
  currentLevelPf = config ? config->GetLevelItem(gameMode, level) : TemplateHandle{};
  Report("load");
  // A new level has no result yet, even one with nothing to show: a skip there must count.
  isWin = false;
  isShowResult = false;
  if (currentLevelPf) {
    OnLoadLevel();
  } else if (ScreenGame* game = Game()) {
    // The cover hid the background; with no level to show, the screen must not stay blank.
    game->ShowBg(true);
  }
}

void LevelManager::ClearLevel() {
  StopAllTasks();
  resultTask_ = {};
  counterTask_ = {};
  if (LevelItem* item = levelItem.get()) {
    HideLevel();
    engine().Destroy(item->gameObject());
    ReportLive("clear");
  }
  levelItem = nullptr;
}

void LevelManager::OnLoadLevel() {
  isWin = false;
  isShowResult = false;
  GameObject* root = currentLevelPf.Instantiate(engine());
  LevelItem* item = root ? root->GetComponent<LevelItem>() : nullptr;
  if (!item) {
    // The catalogue refuses templates without a LevelItem when it loads, so this only
    // guards against a template swapped under it.
    if (root) engine().Destroy(root);
    return;
  }
  levelItem = item;
  liveMode_ = gameMode;
  liveLevel_ = currentLevel;
  item->OnInit();
  ShowLevel();
  if (item->isUiGame)
    if (Transform* ui = tfUiGame.get()) {
      root->SetParent(ui->gameObject(), false);
      root->transform()->SetLocalScale({1, 1, 1});
    }
}

void LevelManager::ShowLevel() {
  if (LevelItem* item = levelItem.get()) item->gameObject()->SetActive(true);
  if (ScreenGame* game = Game()) game->ShowBg(false);
  if (PopupManager* pm = PopupManager::Instance()) pm->HidePopup<PopupTips>();
  ReportLive("show");
}

void LevelManager::HideLevel() {
  if (ScreenGame* game = Game()) game->ShowBg(true);
  // Only a level that is there can be hidden; leaving an empty screen reports nothing.
  if (LevelItem* item = levelItem.get()) {
    item->gameObject()->SetActive(false);
    ReportLive("hide");
  }
}

void LevelManager::ReloadLevel() {
  // A reset reaches here with the level still live; the cover blocks only UI touches, so a
  // world level's input must stop too, or a win could land on the instance about to go.
  SwitchInputOff();
  ScreenGame* game = Game();
  if (!game) {
    // Without the in-game screen there is no cover to hide behind; restart at once.
    ReloadStep();
    return;
  }
  Ref<LevelManager> self(this);
  game->ShowCover(nullptr, [self] {
    if (LevelManager* m = self.get()) m->ReloadStep();
  });
}

void LevelManager::ReloadStep() {
  if (!currentLevelPf) {
    LoadLevel(currentLevel);
    return;
  }
  ClearLevel();
  OnLoadLevel();
}

void LevelManager::SwitchInputOff() {
  if (LevelItem* item = levelItem.get()) item->SetActiveInput(false);
}

void LevelManager::OnWin() {
  if (isShowResult) return;
  SwitchInputOff();
  isWin = true;
  isShowResult = true;
  Report("win");
  resultTask_ = StartTask(IShowPopupResult());
  DataGame* data = Progress();
  const bool isReward = data && !data->IsPass(gameMode, currentLevel);
  if (PopupManager* pm = PopupManager::Instance())
    if (PopupResult* result = pm->GetPopup<PopupResult>()) result->SetResult(isWin, isReward);
  if (data) {
    data->OnPassLevel(gameMode, currentLevel);
    data->ClearInGameData();
  }
  StopCountCoroutine();

  AnalyticsManager* analytics = AnalyticsManager::Instance();
  if (!analytics) return;
  const std::string mode(GameModeName(gameMode));
  const std::string level = std::to_string(currentLevel);
  if (currentLevel > 2) analytics->LogEventEndgame(mode, level);
  const DataManager* dm = DataManager::Instance();
  analytics->LogEventPassedStageOnFirstDay(dm ? dm->firstTimeOnTheGame : kUnsetDateTime, mode, level);
  if (gameMode == GameMode::main && data && data->highestMainLevel <= 10) {
    analytics->LogEventCheckPoint(level);
    analytics->SetUserproperties(std::to_string(currentLevel + 1));
  }
}

Task LevelManager::IShowPopupResult() {
  co_await WaitSeconds{kResultDelay};
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOnceShoot(AudioType::UI_WIN, 1);
  HideLevel();
  if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup<PopupResult>();
  if (ScreenGame* game = Game())
    if (Transform* done = game->tfDone.get()) done->gameObject()->SetActive(false);
}

void LevelManager::OnLose() {
  if (isShowResult) return;
  SwitchInputOff();
  isWin = false;
  isShowResult = true;
  Report("lose");
  ReloadLevel();
}

void LevelManager::OnBackGame() {
  ClearLevel();
  playSeconds = 0;
}

void LevelManager::CountTimePlayPerLevel() {
  if (counterTask_.running()) StopTask(counterTask_);
  counterTask_ = StartTask(I_Count());
}

Task LevelManager::I_Count() {
  playSeconds = 0;
  for (;;) {
    co_await WaitSeconds{1};
    ++playSeconds;
  }
}

void LevelManager::StopCountCoroutine() {
  if (playSeconds > 0)
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
      const std::string mode(GameModeName(gameMode));
      const std::string level = std::to_string(currentLevel);
      analytics->LogEventTimePlayPerLevel(mode, level, std::to_string(playSeconds));
      analytics->LogEventTimePlayPerLevel2(mode, level, playSeconds);
    }
  playSeconds = 0;
  if (counterTask_.running()) StopTask(counterTask_);
  counterTask_ = {};
}

void LevelManager::Report(const char* action) const {
  if (onLevelChange) onLevelChange(LevelChange{gameMode, currentLevel, action});
}

void LevelManager::ReportLive(const char* action) const {
  if (onLevelChange) onLevelChange(LevelChange{liveMode_, liveLevel_, action});
}

}  // namespace tw

#include "game_core/level_manager.h"

#include <optional>
#include <string>

#include "game_core/core_services.h"
#include "game_core/data_game.h"
#include "game_core/data_manager.h"
#include "game_core/level_analytics.h"
#include "game_core/level_item.h"
#include "game_core/level_stage.h"
#include "game_core/provided.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/prefs/prefs_store.h"

namespace tw {

namespace {

LevelStage* Stage() { return Provided<LevelStage>::Get(); }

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
  } else if (LevelStage* stage = Stage()) {
    // The cover hid the background; with no level to show, the screen must not stay blank.
    stage->ShowBg(true);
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
  if (LevelStage* stage = Stage()) {
    stage->ShowBg(false);
    stage->HideTips();
  }
  ReportLive("show");
}

void LevelManager::HideLevel() {
  if (LevelStage* stage = Stage()) stage->ShowBg(true);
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
  LevelStage* stage = Stage();
  if (!stage) {
    // Without the in-game screen there is no cover to hide behind; restart at once.
    ReloadStep();
    return;
  }
  Ref<LevelManager> self(this);
  stage->ShowCover([self] {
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
  // The reward, the passed level and the cleared tip are one moment of the game: one wait for
  // the disk instead of one a value, and a crash keeps all of them or none.
  std::optional<PrefsStore::Batch> batch;
  if (data) batch.emplace(CoreServices::Prefs(engine()));
  const bool isReward = data && !data->IsPass(gameMode, currentLevel);
  if (LevelStage* stage = Stage()) stage->PrepareResult(isWin, isReward);
  if (data) {
    data->OnPassLevel(gameMode, currentLevel);
    data->ClearInGameData();
  }
  if (batch) batch->Commit();

  LevelAnalytics* analytics = Provided<LevelAnalytics>::Get();
  // The win's events likewise: one write of the queue.
  const LevelAnalyticsBatch events(analytics);
  StopCountCoroutine();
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
  if (LevelStage* stage = Stage()) stage->PlayWinSound();
  HideLevel();
  if (LevelStage* stage = Stage()) stage->ShowResult();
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
  if (LevelItem* item = levelItem.get()) item->OnLeave();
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
    if (LevelAnalytics* analytics = Provided<LevelAnalytics>::Get()) {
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

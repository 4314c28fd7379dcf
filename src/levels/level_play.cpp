/*
 * Forwards each request to the service that is live at that moment and keeps no state. Wins and
 * losses go to LevelManager, sounds to AudioManager and pulses to GameUltility. Getters that read
 * LevelManager fall back to null, main mode or level 0 without it, so callers must check the
 * pointers.
 */
#include "levels/level_play.h"

#include "game_core/game_ultility.h"
#include "game_core/level_item.h"
#include "game_core/level_manager.h"
#include "game_core/level_stage.h"
#include "game_core/provided.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "sound/audio_manager.h"

namespace tw {

void LevelPlay::WinPulse(const Component& who) {
  Transform* done = DoneMark();
  if (!done) {
    log::Error("{} on '{}': no done mark on the in-game screen; the win is reported without its pulse",
               who.TypeName(), who.gameObject()->name());
    Win();
    return;
  }
  // Win is handed over as the pulse's callback; calling it here too would report the win twice.
  GameUltility::DoScaleYoyo(done, [] { Win(); });
}

void LevelPlay::Win() {
  if (LevelManager* levels = LevelManager::Instance()) levels->OnWin();
}

void LevelPlay::Lose() {
  if (LevelManager* levels = LevelManager::Instance()) levels->OnLose();
}

void LevelPlay::WrongPulse(Transform* mark, std::function<void()> onComplete) {
  GameUltility::DoScaleYoyo2(mark, std::move(onComplete));
}

void LevelPlay::PlaySound(AudioType type) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOnceShoot(type, 1);
}

Transform* LevelPlay::DoneMark() {
  // Null covers both a missing stage and a stage without a mark; WinPulse treats the two alike.
  LevelStage* stage = Provided<LevelStage>::Get();
  return stage ? stage->DoneMark() : nullptr;
}

Canvas* LevelPlay::LevelCanvas() {
  LevelManager* levels = LevelManager::Instance();
  return levels ? levels->canvas.get() : nullptr;
}

Camera* LevelPlay::UiCamera() {
  LevelManager* levels = LevelManager::Instance();
  return levels ? levels->uiCam.get() : nullptr;
}

Camera* LevelPlay::MainCamera() { return Camera::main(); }

GameMode LevelPlay::Mode() {
  LevelManager* levels = LevelManager::Instance();
  return levels ? levels->gameMode : GameMode::main;
}

int LevelPlay::Level() {
  LevelManager* levels = LevelManager::Instance();
  return levels ? levels->currentLevel : 0;
}

void LevelPlay::SetInput(bool isActive) {
  // Without a manager or a current item the request is dropped, not kept for the next level.
  if (LevelManager* levels = LevelManager::Instance())
    if (LevelItem* item = levels->levelItem.get()) item->SetActiveInput(isActive);
}

}  // namespace tw

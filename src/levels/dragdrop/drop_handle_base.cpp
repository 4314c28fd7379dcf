#include "levels/dragdrop/drop_handle_base.h"

#include "core/game_ultility.h"
#include "core/level_manager.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "ui/audio_manager.h"
#include "ui/screen_game.h"
#include "ui/screen_manager.h"

namespace tw {

void DropHandleBase::OnDrop(PointerEventData& eventData) {
  if (eventData.pointerDrag)
    OnCheckCompletedHandle(eventData);
  else
    log::Error("Can not HANDLE OnDrop");
}

void DropHandleBase::OnCompletedLevelHandle() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOnceShoot(AudioType::CLICK_RIGHT, 1);
}

void WinningDropHandle::OnCompletedLevelHandle() {
  DropHandleBase::OnCompletedLevelHandle();
  StartWinPulse();
}

void DropHandleBase::StartWinPulse() {
  const auto win = [] {
    if (LevelManager* levels = LevelManager::Instance()) levels->OnWin();
  };
  ScreenManager* screens = ScreenManager::Instance();
  ScreenGame* game = screens ? screens->GetScreen<ScreenGame>() : nullptr;
  Transform* done = game ? game->tfDone.get() : nullptr;
  if (!done) {
    // The player has solved the level; a missing mark must not cost the win.
    log::Error("{} on '{}': no done mark on the in-game screen; the win is reported without its pulse",
               TypeName(), gameObject()->name());
    win();
    return;
  }
  GameUltility::DoScaleYoyo(done, win);
}

}  // namespace tw

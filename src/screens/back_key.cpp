#include "screens/back_key.h"

#include "game_core/ui_hooks.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "screens/popup_manager.h"
#include "screens/screen_manager.h"

namespace tw {

bool SendBackKey() {
  if (PopupManager* popups = PopupManager::Instance())
    if (PopupBase* top = popups->TopPopup()) return top->OnBackKey();
  if (ScreenManager* screens = ScreenManager::Instance())
    if (ScreenBase* top = screens->TopScreen()) return top->OnBackKey();
  return false;
}

bool DispatchBackKey(Engine& engine) {
  const Input* input = engine.GetSystem<Input>();
  if (!input || !input->GetKeyDown(Key::Escape)) return false;
  // A video playing over the game must not let the key leave the level behind it: its
  // reward would then land on whatever screen the player went to.
  if (const UiHooks* hooks = UiHooks::Find(engine); hooks && hooks->TakeBackKeyOverViews()) return true;
  return SendBackKey();
}

}  // namespace tw

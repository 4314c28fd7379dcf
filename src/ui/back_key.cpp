/*
 * Offers the Escape key to one view: the top popup if there is one, otherwise the top screen.
 */
#include "ui/back_key.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "ui/popup_manager.h"
#include "ui/screen_manager.h"

namespace tw {

bool SendBackKey() {
  // The popup's answer is final: when it returns false, the screen beneath is not asked.
  if (PopupManager* popups = PopupManager::Instance())
    if (PopupBase* top = popups->TopPopup()) return top->OnBackKey();
  if (ScreenManager* screens = ScreenManager::Instance())
    if (ScreenBase* top = screens->TopScreen()) return top->OnBackKey();
  return false;
}

bool DispatchBackKey(Engine& engine) {
  const Input* input = engine.GetSystem<Input>();
  return input && input->GetKeyDown(Key::Escape) && SendBackKey();
}

}  // namespace tw

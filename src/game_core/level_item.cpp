/*
 * Sets up a level instance when it starts and lets its input be switched on and off. The handler,
 * canvas and background are each optional, and a missing one just skips its step.
 */
#include "game_core/level_item.h"

#include "game_core/input_handler.h"
#include "game_core/level_manager.h"
#include "game_core/level_stage.h"
#include "game_core/provided.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace tw {

void LevelItem::OnInit() {
  if (InputHandler* h = inputHandler.get()) {
    // The handler receives its level before it is switched on, and the switch overrides an
    // isActive of false from the template.
    h->OnInit(this);
    h->isActive = true;
  }
  if (Canvas* c = canvas.get())
    if (LevelManager* lm = LevelManager::Instance()) c->SetWorldCamera(lm->uiCam.get());
  // With no in-game screen provided, the background colour is simply not passed on.
  if (Image* bg = imgBg.get())
    if (LevelStage* stage = Provided<LevelStage>::Get()) stage->SetBgColor(bg->color());
}

InputHandler* LevelItem::handler() const { return inputHandler.get(); }
Canvas* LevelItem::levelCanvas() const { return canvas.get(); }
Image* LevelItem::background() const { return imgBg.get(); }

bool LevelItem::CheckLevel(GameMode, int) const { return true; }

void LevelItem::SetActiveInput(bool isActive) {
  if (InputHandler* h = inputHandler.get()) h->isActive = isActive;
}

}  // namespace tw

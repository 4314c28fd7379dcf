/*
 * Sets up a level instance once it has been created and switches its input on and off.
 * LevelManager calls OnInit before it shows the level, and SetActiveInput when a win, a loss or a
 * reload must stop play.
 */
#include "core/level_item.h"

#include "core/input_handler.h"
#include "core/level_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "ui/screen_game.h"
#include "ui/screen_manager.h"

namespace tw {

void LevelItem::OnInit() {
  if (InputHandler* h = inputHandler.get()) {
    // The handler is given its item before it is made active.
    h->OnInit(this);
    h->isActive = true;
  }
  if (Canvas* c = canvas.get())
    if (LevelManager* lm = LevelManager::Instance()) c->SetWorldCamera(lm->uiCam.get());
  if (Image* bg = imgBg.get())
    if (ScreenManager* sm = ScreenManager::Instance())
      if (auto* game = sm->GetScreen<ScreenGame>()) game->SetBgColor(bg->color());
}

InputHandler* LevelItem::handler() const { return inputHandler.get(); }
Canvas* LevelItem::levelCanvas() const { return canvas.get(); }
Image* LevelItem::background() const { return imgBg.get(); }

bool LevelItem::CheckLevel(GameMode, int) const { return true; }

void LevelItem::SetActiveInput(bool isActive) {
  if (InputHandler* h = inputHandler.get()) h->isActive = isActive;
}

// Switches off the handler that OnInit leaves active.
void Level_23::StartLevel() {
  if (InputHandler* h = inputHandler.get()) h->isActive = false;
}

}  // namespace tw

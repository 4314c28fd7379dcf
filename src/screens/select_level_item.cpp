/*
 * An entry is told its level, list and mode on each spawn, then gets its look from SetLock
 * followed by SetPass. A tap records the choice in the game data, shows the in-game screen and
 * hands it a callback that puts the list away.
 */
#include "screens/select_level_item.h"

#include <string>

#include "game_core/data_game.h"
#include "localisation/needed_ref.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/game_lookup.h"
#include "screens/screen_game.h"
#include "screens/screen_manager.h"
#include "screens/screen_select_level.h"

namespace tw {

// Wired here and not in OnInit, which runs again at each reuse and would add a second listener.
void SelectLevelItem::Awake() {
  NeededRef(btnLevel, *this, "btnLevel").onClick.AddListener(this, &SelectLevelItem::OnBtnLevelClick);
}

void SelectLevelItem::OnInit(int newLevel, ScreenSelectLevel* list, GameMode mode) {
  level = newLevel;
  screenSelectLevel = list;
  gameMode = mode;
}

// Sets both pictures and the button in either case, so a reused entry keeps nothing of its former
// state.
void SelectLevelItem::SetLock(bool isLock) {
  NeededRef(imgBg, *this, "imgBg").SetSprite(isLock ? spriteBgLock : spriteBgCurrent);
  NeededRef(imgIcon, *this, "imgIcon").SetSprite(isLock ? spriteIconLock : spriteIconCurrent);
  if (Text* label = tmpLevel.get()) label->SetText(std::to_string(level));
  NeededRef(btnLevel, *this, "btnLevel").SetInteractable(!isLock);
}

void SelectLevelItem::SetPass(bool isPass) {
  if (!isPass) return;
  NeededRef(imgBg, *this, "imgBg").SetSprite(spriteBgPass);
  NeededRef(imgIcon, *this, "imgIcon").SetSprite(spriteIconPass);
}

void SelectLevelItem::OnBtnLevelClick() {
  NeededDataGame(ClassName).OnSelectLevel(gameMode, level);
  ScreenManager& screens = NeededScreens(ClassName);
  ScreenGame* game = screens.ShowScreen<ScreenGame>();
  if (!game) return;  // the manager has said which screen is missing
  Ref<ScreenSelectLevel> list = screenSelectLevel;
  // The callback holds a Ref to the list rather than this entry, which may be back in the pool by
  // then. Pushing the list lets a later ShowBackScreen return to it.
  game->PlayLevel(level, [list] {
    if (ScreenSelectLevel* l = list.get()) {
      l->OnHide();
      if (ScreenManager* m = ScreenManager::Instance()) m->Push(l);
    }
  });
}

}  // namespace tw

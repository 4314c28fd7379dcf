/*
 * Each showing reads the current mode, sets the title and picture for it, and rebuilds the entries
 * from the stored progress. Entries are borrowed from the pool: the ones from the last showing go
 * back first, then one is spawned per level and told its number, mode and state. The list keeps
 * them only to return them next time, while a tap on an entry is handled by the entry itself.
 */
#include "screens/screen_select_level.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "game_core/data_game.h"
#include "game_core/level_manager.h"
#include "game_core/pool_controller.h"
#include "localisation/localisation_system.h"
#include "localisation/needed_ref.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/game_lookup.h"
#include "screens/screen_manager.h"
#include "screens/select_level_item.h"
#include "services/analytics_manager.h"

namespace tw {

void ScreenSelectLevel::OnInit() {
  NeededRef(btnBack, *this, "btnBack").onClick.AddListener(this, &ScreenSelectLevel::OnBtnBackClick);
}

void ScreenSelectLevel::OnShow() {
  ScreenBase::OnShow();
  // Read before the two calls below, because both choose by it. The level manager holds the mode,
  // so a change made since the last showing is picked up here.
  mode = NeededLevelManager(ClassName).gameMode;
  UpdateUi();
  SpawnAllLevel();
}

void ScreenSelectLevel::UpdateUi() {
  const char* key = nullptr;
  const std::shared_ptr<Sprite>* sprite = nullptr;
  switch (mode) {
    case GameMode::main: key = "main_campain", sprite = &spriteMainMode; break;
    case GameMode::save: key = "save_them_all", sprite = &spriteSaveGirlMode; break;
    case GameMode::erase: key = "color_erase", sprite = &spriteEraseMode; break;
  }
  // A mode outside the three cases leaves the title and picture as they were.
  if (!key) return;
  NeededRef(tmpMode, *this, "tmpMode").SetText(LocalisationSystem::Get().GetLocalisedValue(key));
  NeededRef(imgMode, *this, "imgMode").SetSprite(*sprite);
}

void ScreenSelectLevel::SpawnAllLevel() {
  PoolController& pool = NeededPools(ClassName);
  // Returned before the spawning below, so the pool can hand the same objects out again. An entry
  // that no longer exists is skipped.
  for (const Ref<SelectLevelItem>& item : selectLevelItemList)
    if (SelectLevelItem* i = item.get()) pool.DespawnObject(i->transform());
  selectLevelItemList.clear();

  const DataGame& data = NeededDataGame(ClassName);
  // Starts with the numbers of the main mode; the two lines below replace both for the other
  // modes, so highest and count come from the same mode.
  int highest = data.highestMainLevel, count = data.maxMainLevel;
  if (mode == GameMode::save) highest = data.highestSgLevel, count = data.maxSgLevel;
  if (mode == GameMode::erase) highest = data.highestEraseLevel, count = data.maxEraseLevel;

  GameObject* parent = NeededRef(itemTf, *this, "itemTf").gameObject();
  for (int i = 1; i <= count; ++i) {
    Transform* spawned = pool.SpawnObject(selectLevelItemPf);
    GameObject* o = spawned ? spawned->gameObject() : nullptr;
    auto* item = o ? o->GetComponent<SelectLevelItem>() : nullptr;
    if (!item)
      throw std::logic_error(fmt::format("{} on {}: selectLevelItemPf '{}' has no SelectLevelItem on its root",
                                         ClassName, gameObject()->Path(), selectLevelItemPf.path()));
    o->SetActive(true);
    // Last among its siblings, so the layout places it after the entries before it.
    o->SetParent(parent, false);
    o->SetAsLastSibling();
    // A pooled entry can still carry the transform of its last use, so scale and position are
    // reset.
    o->transform()->SetLocalScale({1, 1, 1});
    o->transform()->SetLocalPosition({0, 0, 0});
    // The number must be set before SetLock, which writes it into the label.
    item->OnInit(i, this, mode);
    // One level past the highest passed one is open. With highest 4 and count 10, levels 1 to 4
    // are passed, 5 is open and 6 to 10 are locked. SetPass comes second because SetLock sets the
    // pictures either way and would overwrite the pass pictures.
    item->SetLock(i > highest + 1);
    item->SetPass(i <= highest);
    selectLevelItemList.emplace_back(item);
  }
}

void ScreenSelectLevel::OnBtnBackClick() {
  // The list hides itself, since ShowBackScreen only shows the screen on top of the stack.
  OnHide();
  NeededScreens(ClassName).ShowBackScreen();
  if (AnalyticsManager* analytics = AnalyticsManager::Instance())
    analytics->LogEventClickFeatureInGame(fmt::format("{} _BACK_TO_HOME", GameModeName(mode)));
}

Button* ScreenSelectLevel::BackButton() const { return btnBack.get(); }

}  // namespace tw

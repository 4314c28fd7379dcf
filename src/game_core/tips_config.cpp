/*
 * Picks the list that belongs to the mode and searches it by level, handing back a copy that stays
 * valid apart from the list.
 */
#include "game_core/tips_config.h"

#include "game_core/catalogue_lookup.h"
#include "platform/log/log.h"

namespace tw {

TipConfigData TipsConfig::GetTipOfLevelInMode(int level, GameMode mode) const {
  switch (mode) {
    case GameMode::main: return GetTip(tipsConfigList, level);
    case GameMode::save: return GetTip(saveTipsList, level);
    case GameMode::erase: return GetTip(eraseTipsList, level);
  }
  // A mode that matches no case would otherwise run off the function's end, which is undefined.
  return {};
}

TipConfigData TipsConfig::GetTip(const std::vector<TipConfigData>& tipsList, int level) {
  if (const TipConfigData* e = FindByLevel(tipsList, level)) return *e;
  log::Info("Tip level:{}", level);
  return {};
}

}  // namespace tw

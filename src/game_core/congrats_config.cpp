/*
 * Picks the list that belongs to the game mode and looks the level up in it, falling back to the
 * default key.
 */
#include "game_core/congrats_config.h"

#include "game_core/catalogue_lookup.h"

namespace tw {

std::string CongratsConfig::GetCongratsOfLevelInMode(int level, GameMode mode) const {
  switch (mode) {
    case GameMode::main: return GetCongratKey(congratConfigDatas, level);
    case GameMode::save: return GetCongratKey(saveCongratConfigDatas, level);
    case GameMode::erase: return GetCongratKey(eraseCongratConfigDatas, level);
  }
  // Reached only by a mode value outside the three cases.
  return kDefaultKey;
}

std::string CongratsConfig::GetCongratKey(const std::vector<CongratConfigData>& configDatas, int level) {
  const CongratConfigData* e = FindByLevel(configDatas, level);
  // An entry with empty text still counts as found.
  return e ? e->strContent : kDefaultKey;
}

}  // namespace tw

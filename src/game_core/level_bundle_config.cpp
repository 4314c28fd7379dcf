/*
 * Finds a level's template name in its mode's list; an unlisted level and a mode without a list
 * both give an empty string, but only the unlisted level is logged.
 */
#include "game_core/level_bundle_config.h"

#include "game_core/catalogue_lookup.h"
#include "platform/log/log.h"

namespace tw {

std::string LevelBundleConfig::GetLevelName(GameMode gameMode, int level) const {
  switch (gameMode) {
    case GameMode::main: return GetMainName(level);
    case GameMode::save: return GetSgName(level);
    default: return {};
  }
}

std::string LevelBundleConfig::Get(const std::vector<LevelBundleData>& list, int level) {
  if (const LevelBundleData* e = FindByLevel(list, level)) return e->levelName;
  log::Info("miss level:{}", level);
  return {};
}

}  // namespace tw

/*
 * Finds the template for a mode and level, and decides from a template's component list whether it
 * can be played as a level. The catalogue parser uses that second test on each level record, so a
 * bad template is refused at load and not at lookup.
 */
#include "game_core/level_config.h"

#include <fmt/format.h>

#include "game_core/catalogue_lookup.h"
#include "game_core/level_item.h"
#include "platform/content/component_registry.h"
#include "platform/core/component_cast.h"
#include "platform/content/template.h"
#include "platform/log/log.h"

namespace tw {

TemplateHandle LevelConfig::GetLevelItem(GameMode gameMode, int level) const {
  switch (gameMode) {
    case GameMode::main: return GetMainLevelItem(level);
    case GameMode::save: return GetSGLevelItem(level);
    case GameMode::erase: return GetEraseLevelItem(level);
  }
  // Reached only by a value cast from outside the enumerators; with no default case, compilers can
  // warn when a new mode is left unhandled.
  return {};
}

TemplateHandle LevelConfig::Get(const std::vector<LevelConfigData>& list, int level) {
  if (const LevelConfigData* e = FindByLevel(list, level)) return e->levelItem;
  log::Info("miss level:{}", level);
  return {};
}

bool HasLevelItemOnRoot(const Template& t) {
  // The check works on component types, so no level has to be instantiated; the cast lets classes
  // derived from LevelItem pass too.
  const ComponentCheck check{typeid(LevelItem),
                             [](const Component& c) { return ComponentCast<LevelItem>(&c) != nullptr; }};
  // Object 0 is the root; a LevelItem on a child object does not count.
  for (const TemplateComponent& c : t.components())
    if (c.object == 0 && c.type && c.type->Fits(check)) return true;
  return false;
}

std::string LevelTemplatePath(GameMode mode, int level) {
  return fmt::format("levels/{}/{}.json", GameModeName(mode), level);
}

}  // namespace tw

#pragma once
// LevelConfig: the level catalogue, one list of level templates per mode.
#include <vector>

#include "game_core/base_data.h"
#include "game_core/game_mode.h"
#include "platform/content/template_handle.h"

namespace tw {

class Template;

struct LevelConfigData {
  int level = 0;
  /// The level template; its root carries a LevelItem (checked when the catalogue loads).
  /// Written "LevelItem" in content.
  TemplateHandle levelItem;
};

/// Lifetime: a configuration asset on the game's service object; never changes in a run.
class LevelConfig : public BaseDataConfig {
 public:
  static constexpr const char* ClassName = "LevelConfig";
  std::vector<LevelConfigData> configList;
  std::vector<LevelConfigData> sg_configList;
  std::vector<LevelConfigData> erase_configList;

  /// The template of the level; empty, with "miss level:" and the number in the log, when
  /// the mode's list has no entry. Empty without a log line for a value outside the modes.
  TemplateHandle GetLevelItem(GameMode gameMode, int level) const;
  TemplateHandle GetMainLevelItem(int level) const { return Get(configList, level); }
  TemplateHandle GetSGLevelItem(int level) const { return Get(sg_configList, level); }
  TemplateHandle GetEraseLevelItem(int level) const { return Get(erase_configList, level); }

  std::string_view GetName() const override { return ClassName; }
  std::string_view TypeName() const override { return ClassName; }

 private:
  static TemplateHandle Get(const std::vector<LevelConfigData>& list, int level);
};

/// Whether the template's root carries a LevelItem (of any level class): only such a
/// template can be played as a level.
bool HasLevelItemOnRoot(const Template& t);

/// The content path a level template is kept at: "levels/main/3.json".
std::string LevelTemplatePath(GameMode mode, int level);

}  // namespace tw

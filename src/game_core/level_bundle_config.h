#pragma once
// LevelBundleConfig: the names of level templates inside the level bundle, per mode.
#include <string>
#include <vector>

#include "game_core/base_data.h"
#include "game_core/game_mode.h"

namespace tw {

struct LevelBundleData {
  int level = 0;
  std::string levelName;
};

/// Lifetime: a configuration asset; never changes in a run. The erase mode has no list.
class LevelBundleConfig : public BaseDataConfig {
 public:
  static constexpr const char* ClassName = "LevelBundleConfig";
  std::vector<LevelBundleData> configList;
  std::vector<LevelBundleData> sg_configList;

  /// The template's name in the bundle; empty (the null name), with "miss level:" and the
  /// number in the log, when the list has none; empty for erase and any other mode.
  std::string GetLevelName(GameMode gameMode, int level) const;
  std::string GetMainName(int level) const { return Get(configList, level); }
  std::string GetSgName(int level) const { return Get(sg_configList, level); }

  std::string_view GetName() const override { return ClassName; }
  std::string_view TypeName() const override { return ClassName; }

 private:
  static std::string Get(const std::vector<LevelBundleData>& list, int level);
};

}  // namespace tw

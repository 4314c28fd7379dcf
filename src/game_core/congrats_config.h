#pragma once
// CongratsConfig: the localisation key of the congratulation after each level.
#include <string>
#include <vector>

#include "game_core/base_data.h"
#include "game_core/game_mode.h"

namespace tw {

struct CongratConfigData {
  int level = 0;
  std::string strContent;
};

/// Lifetime: a configuration asset on the game's service object; never changes in a run.
class CongratsConfig : public BaseDataConfig {
 public:
  static constexpr const char* ClassName = "CongratsConfig";
  static constexpr const char* kDefaultKey = "savant";
  std::vector<CongratConfigData> congratConfigDatas;
  std::vector<CongratConfigData> saveCongratConfigDatas;
  std::vector<CongratConfigData> eraseCongratConfigDatas;

  /// The level's key, or "savant" when there is none.
  std::string GetCongratsOfLevelInMode(int level, GameMode mode) const;
  static std::string GetCongratKey(const std::vector<CongratConfigData>& configDatas, int level);

  std::string_view GetName() const override { return ClassName; }
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

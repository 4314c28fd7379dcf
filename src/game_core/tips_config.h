#pragma once
// TipsConfig: the tip of each level, one list per mode.
#include <memory>
#include <string>
#include <vector>

#include "game_core/base_data.h"
#include "game_core/game_mode.h"
#include "platform/content/template_handle.h"

namespace tw {

class Sprite;

enum class TipType { None = 0, Text = 1, Image = 2, Anim = 3 };

/// The empty tip has level 0, None, and no text, picture or template.
struct TipConfigData {
  int level = 0;
  TipType tipType = TipType::None;
  /// Localisation key of the text (Text).
  std::string strTip;
  /// The picture (Image).
  std::shared_ptr<Sprite> sprTip;
  /// The animated tip, created inside the tips popup (Anim).
  TemplateHandle transTip;
};

/// Lifetime: a configuration asset on the game's service object; never changes in a run.
class TipsConfig : public BaseDataConfig {
 public:
  static constexpr const char* ClassName = "TipsConfig";
  std::vector<TipConfigData> tipsConfigList;
  std::vector<TipConfigData> saveTipsList;
  std::vector<TipConfigData> eraseTipsList;

  /// A copy of the level's tip; the empty tip when there is none (logged as "Tip level:"
  /// with the number) or for a value outside the modes (not logged).
  TipConfigData GetTipOfLevelInMode(int level, GameMode mode) const;
  static TipConfigData GetTip(const std::vector<TipConfigData>& tipsList, int level);

  std::string_view GetName() const override { return ClassName; }
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

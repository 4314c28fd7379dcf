#pragma once
// The preference keys of player progress; each value equals its name.
#include <string_view>

namespace tw {

struct DataKey {
  static constexpr std::string_view CurrentMainLevel = "CurrentMainLevel";
  static constexpr std::string_view CurrentSgLevel = "CurrentSgLevel";
  static constexpr std::string_view CurrentEraseLevel = "CurrentEraseLevel";
  static constexpr std::string_view HighestMainLevel = "HighestMainLevel";
  static constexpr std::string_view HighestSgLevel = "HighestSgLevel";
  static constexpr std::string_view HighestEraseLevel = "HighestEraseLevel";
  static constexpr std::string_view Brain = "Brain";
  static constexpr std::string_view UnLockSgMode = "UnLockSgMode";
  static constexpr std::string_view UnLockEraseMode = "UnLockEraseMode";
  /// The level number whose tip is unlocked, 0 for none.
  static constexpr std::string_view Tip = "Tip";
  /// Rewarded skip videos already watched for the level being played, 0 or 1.
  static constexpr std::string_view AdAmountToSkip = "AdAmountToSkip";
  /// When the game was first sent to the background, as FormatDateTime writes it.
  static constexpr std::string_view FirstTimeStart = "FirstTimeStart";
  /// A CountryCode value.
  static constexpr std::string_view CurrentLanguage = "CurrentLanguage";
};

}  // namespace tw

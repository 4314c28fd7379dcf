#pragma once
// The event keys of the game's event bus; each value equals its name. These are the keys the
// game shares between its layers; a key that only one level raises and hears belongs in that
// level's own files.
#include <string_view>

namespace tw {

struct EventsKey {
  /// No payload; raised after every change of the brain count.
  static constexpr std::string_view ON_BRAIN_UPDATE = "ON_BRAIN_UPDATE";
  /// bool: whether the in-game buttons may be pressed.
  static constexpr std::string_view BLOCK_CLICK = "BLOCK_CLICK";
  /// int: the new language, a CountryCode value.
  static constexpr std::string_view LANGUAGE_CHANGE = "LANGUAGE_CHANGE";
  /// bool: whether main level 14 may still be won. The misspelling is the stored key's.
  static constexpr std::string_view CHECK_COMPLTETD_LEVEL_14 = "CHECK_COMPLTETD_LEVEL_14";
  /// No payload; main level 16's hold timer ended.
  static constexpr std::string_view CHECK_COMPLTETD_LEVEL_16 = "CHECK_COMPLTETD_LEVEL_16";
  /// bool true: the offline popup closed.
  static constexpr std::string_view TURN_ON_INTERNET = "TURN_ON_INTERNET";
  /// No payload.
  static constexpr std::string_view SHOW_REWARD_ADS_COMPLETE = "SHOW_REWARD_ADS_COMPLETE";
};

}  // namespace tw

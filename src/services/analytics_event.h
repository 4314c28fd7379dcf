/*
 * Holds the fixed texts from which analytics events are named, as compile-time string views that
 * need no set-up and own no memory.
 */
#pragma once
// The names of the game's analytics events; most are suffixes after the mode's name.
#include <string_view>

namespace tw {

// A leading underscore marks a suffix: mode "main" with LEVEL_PLAY gives "main_LEVEL_PLAY". Names
// without one are sent whole, apart from COMPLETE_LEVEL.
struct AnalyticsEvent {
  static constexpr std::string_view LEVEL_COMPLETED = "_LEVEL_COMPLETED";
  static constexpr std::string_view PASSED_LEVEL_ON_FIRST_DAY = "_PASSED_LEVEL_ON_FIRST_DAY";
  static constexpr std::string_view TOTAL_SECONDS_IN_FIRST_SECTION = "TOTAL_SECONDS_IN_FIRST_SECTION";
  static constexpr std::string_view LEVEL_PLAY = "_LEVEL_PLAY";
  static constexpr std::string_view LIKES = "_LIKES";
  static constexpr std::string_view DISLIKES = "_DISLIKES";
  static constexpr std::string_view FEATURES_CLICKED = "FEATURES_CLICKED";
  static constexpr std::string_view TIME_PLAY_PER_LEVEL = "_TIME_PLAY_PER_LEVEL";
  static constexpr std::string_view TIME_PLAY_PER_LEVEL_TYPE2 = "_TIME_PLAY_PER_LEVEL_TYPE2";
  // A prefix, unlike the others: the level follows it, so level "10" is sent as
  // "COMPLETED_LEVEL_10".
  static constexpr std::string_view COMPLETE_LEVEL = "COMPLETED_LEVEL_";
};

/// The feature names sent with FEATURES_CLICKED.
struct AnalyticsFeature {
  static constexpr std::string_view INGAME_TIP_BTN = "INGAME_TIP_BTN";
  static constexpr std::string_view INGAME_SKIP_BTN = "INGAME_SKIP_BTN";
  static constexpr std::string_view INGAME_50_BRAINS_BTN = "INGAME_50_BRAINS_BTN";
  // The text starts with a digit, which a C++ identifier cannot, so the constant has its words in
  // another order.
  static constexpr std::string_view BRAINS_50_TIP_BTN = "50_BRAINS_TIP_BTN";
  static constexpr std::string_view NEXT_BTN = "NEXT_BTN";
  static constexpr std::string_view BRAINS_75_BTN = "75_BRAINS_BTN";
  static constexpr std::string_view INGAME_BACK_TO_HOME = "INGAME_BACK_TO_HOME";
  static constexpr std::string_view INGAME_BACK_TO_LEVEL_LIST = "INGAME_BACK_TO_LEVEL_LIST";
  /// "{0} _BACK_TO_HOME" with the mode's name, e.g. "main _BACK_TO_HOME".
  static constexpr std::string_view MODE_BACK_TO_HOME_FORMAT = "{0} _BACK_TO_HOME";
};

}  // namespace tw

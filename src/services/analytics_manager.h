#pragma once
// AnalyticsManager: the single gateway to the analytics service. Every call is fire and
// forget: a failure of the service goes to the error log and never reaches the game.
#include <cstdint>
#include <string>
#include <string_view>

#include "game_core/application_events.h"
#include "game_core/level_analytics.h"
#include "game_core/singleton.h"
#include "platform/os/date_time.h"
#include "platform/services/analytics_service.h"

namespace tw {

class PrefsStore;

/// Modes travel as their names ("main", "save", "erase") and levels as decimal text, as
/// the level lifecycle passes them.
/// Lifetime: a Singleton service; finds the analytics service through ServiceKits.
class AnalyticsManager : public Singleton<AnalyticsManager>, public ApplicationListener, public LevelAnalytics {
 public:
  static constexpr const char* ClassName = "AnalyticsManager";
  /// The preference key of the first trip to the background.
  static constexpr std::string_view kFirstTimeStartKey = "FirstTimeStart";

  /// One event with one text parameter.
  void LogEvent(std::string_view evName, std::string_view param, std::string_view value);

  void LogEventLevelPlay(std::string_view Level, std::string_view gameMode);
  void LogEventEndgame(std::string_view gameMode, std::string_view level) override;
  /// Sent only when `startTimePlay` falls on today's date, or is still unset (2020 or earlier).
  void LogEventPassedStageOnFirstDay(DateTime startTimePlay, std::string_view gameMode, std::string_view level) override;
  void LogEventCheckPoint(std::string_view level) override;
  /// The user property "level".
  void SetUserproperties(std::string_view level) override;
  void LogEventTimePlayPerLevel(std::string_view gameMode, std::string_view level, std::string_view seconds) override;
  void LogEventTimePlayPerLevel2(std::string_view gameMode, std::string_view level, std::int64_t seconds) override;
  void BeginBatch() override;
  void EndBatch() override;
  bool HasService() const;
  /// `eventName` is the mode's name followed by "_LIKES" or "_DISLIKES".
  void LogEventLikeOrDislike(std::string_view eventName, std::string_view level);
  void LogEventClickFeatureInGame(std::string_view featureName);
  /// Despite its name, `minutes` is a count of seconds; it is sent as such.
  void LogEventTotalMinutesInFirstSection(std::int64_t minutes);

  /// The first play period: on the first pause while the first-play date is unset (2020 or
  /// earlier), stamps it with now, stores it under "FirstTimeStart" and sends the whole
  /// seconds since `timeStart`. A resume, or any later pause, sends nothing. True if it sent.
  bool OnApplicationPause(bool pause, DateTime& firstTimeOnTheGame, DateTime timeStart, PrefsStore& prefs);
  /// The same with DataManager's dates and the engine's preferences store.
  void OnApplicationPause(bool pause) override;

  /// Whether a first-play date still counts as unset.
  static bool IsUnsetDate(DateTime t);

  /// Provides the level lifecycle's reports.
  void OnInit() override;
  void OnDestroy() override;

  std::string_view TypeName() const override { return ClassName; }

 private:
  template <class F>
  void Send(F&& call);
  DateTime Now() const;
  bool warnedMissing_ = false;
};

}  // namespace tw

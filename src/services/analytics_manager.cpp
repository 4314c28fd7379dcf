/*
 * Turns game happenings into analytics events and hands them to whichever service ServiceKits
 * holds at that moment. The named methods build an event name, mostly from mode and suffix, and go
 * through LogEvent or straight to Send, where a missing service and exceptions are absorbed.
 * OnInit publishes the object as the LevelAnalytics provider and OnDestroy withdraws it. The pause
 * handler also keeps the first-play date, which it writes to both the caller's variable and the
 * preferences.
 */
#include "services/analytics_manager.h"

#include <fmt/format.h>

#include <exception>

#include "game_core/core_services.h"
#include "game_core/data_manager.h"
#include "game_core/provided.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/service_kits.h"
#include "services/analytics_event.h"

namespace tw {

void AnalyticsManager::OnInit() { Provided<LevelAnalytics>::Set(*this); }

void AnalyticsManager::OnDestroy() { Provided<LevelAnalytics>::Clear(*this); }
namespace {

constexpr std::string_view kLevels = "Levels";

std::string Name(std::string_view mode, std::string_view suffix) {
  std::string s(mode);
  s += suffix;
  return s;
}

}  // namespace

// Looks the service up on each call, so one installed later is used from then on. `call` runs
// before Send returns, which is why the lambdas may capture string views and locals by reference.
template <class F>
void AnalyticsManager::Send(F&& call) {
  ServiceKits* kits = ServiceKits::Find(engine());
  AnalyticsService* service = kits ? kits->analytics() : nullptr;
  if (!service) {
    // The flag limits this to one log line per manager, however many events are dropped.
    if (!warnedMissing_) log::Error("analytics: no analytics service is installed; events are dropped");
    warnedMissing_ = true;
    return;
  }
  try {
    call(*service);
  } catch (const std::exception& e) {
    log::Error("{}", e.what());
  } catch (...) {
    // A kit is free to throw what it likes; whatever it is, the game must not end over a
    // lost event.
    log::Error("analytics: the service failed with an exception that carries no message");
  }
}

// Prefers the CoreServices clock and falls back on local time when the engine has none.
DateTime AnalyticsManager::Now() const {
  CoreServices* core = engine().GetSystem<CoreServices>();
  return core ? core->Now() : LocalNow();
}

bool AnalyticsManager::IsUnsetDate(DateTime t) {
  using namespace std::chrono;
  // Compared as moments: the unset date is the earliest one, far outside any calendar.
  return t < local_days{year{2021} / January / 1};
}

void AnalyticsManager::LogEvent(std::string_view evName, std::string_view param, std::string_view value) {
  Send([&](AnalyticsService& s) { s.LogEvent(evName, param, value); });
}

void AnalyticsManager::LogEventLevelPlay(std::string_view Level, std::string_view gameMode) {
  LogEvent(Name(gameMode, AnalyticsEvent::LEVEL_PLAY), kLevels, Level);
}

void AnalyticsManager::LogEventEndgame(std::string_view gameMode, std::string_view level) {
  LogEvent(Name(gameMode, AnalyticsEvent::LEVEL_COMPLETED), kLevels, level);
}

void AnalyticsManager::LogEventPassedStageOnFirstDay(DateTime startTimePlay, std::string_view gameMode,
                                                     std::string_view level) {
  using std::chrono::floor, std::chrono::days;
  // An unset date passes as the first day. Otherwise both moments are cut to their calendar day: a
  // start at 23:50 and a finish at 00:10 are twenty minutes apart yet on different days, so
  // nothing is sent.
  if (!IsUnsetDate(startTimePlay) && floor<days>(startTimePlay) != floor<days>(Now())) return;
  LogEvent(Name(gameMode, AnalyticsEvent::PASSED_LEVEL_ON_FIRST_DAY), kLevels, level);
}

void AnalyticsManager::LogEventCheckPoint(std::string_view level) {
  Send([&](AnalyticsService& s) { s.LogEvent(Name(AnalyticsEvent::COMPLETE_LEVEL, level)); });
}

void AnalyticsManager::SetUserproperties(std::string_view level) {
  Send([&](AnalyticsService& s) { s.SetUserProperty("level", level); });
}

void AnalyticsManager::LogEventTimePlayPerLevel(std::string_view gameMode, std::string_view level,
                                                std::string_view seconds) {
  LogEvent(Name(gameMode, AnalyticsEvent::TIME_PLAY_PER_LEVEL), kLevels,
           fmt::format("Level {} times {}", level, seconds));
}

void AnalyticsManager::LogEventTimePlayPerLevel2(std::string_view gameMode, std::string_view level,
                                                 std::int64_t seconds) {
  // The level goes as text but the seconds as a number, unlike LogEventTimePlayPerLevel, which
  // packs both into one text such as "Level 5 times 42".
  Send([&](AnalyticsService& s) {
    s.LogEvent(Name(gameMode, AnalyticsEvent::TIME_PLAY_PER_LEVEL_TYPE2),
               {{"level", std::string(level)}, {"timeplayed", seconds}});
  });
}

bool AnalyticsManager::HasService() const {
  ServiceKits* kits = ServiceKits::Find(engine());
  return kits && kits->analytics();
}

// A batch is no event: without a service there is nothing to batch and nothing to warn of.
void AnalyticsManager::BeginBatch() {
  if (HasService()) Send([](AnalyticsService& s) { s.BeginBatch(); });
}

void AnalyticsManager::EndBatch() {
  if (HasService()) Send([](AnalyticsService& s) { s.EndBatch(); });
}

void AnalyticsManager::LogEventLikeOrDislike(std::string_view eventName, std::string_view level) {
  LogEvent(eventName, kLevels, level);
}

void AnalyticsManager::LogEventClickFeatureInGame(std::string_view featureName) {
  LogEvent(AnalyticsEvent::FEATURES_CLICKED, "Features", featureName);
}

void AnalyticsManager::LogEventTotalMinutesInFirstSection(std::int64_t minutes) {
  LogEvent(AnalyticsEvent::TOTAL_SECONDS_IN_FIRST_SECTION, "SECONDS", std::to_string(minutes));
}

bool AnalyticsManager::OnApplicationPause(bool pause, DateTime& firstTimeOnTheGame, DateTime timeStart,
                                          PrefsStore& prefs) {
  // The unset date is the guard against repeats: once the stamp below is 2021 or later, further
  // pauses stop here.
  if (!pause || !IsUnsetDate(firstTimeOnTheGame)) return false;
  const DateTime now = Now();
  firstTimeOnTheGame = now;
  prefs.SetString(kFirstTimeStartKey, FormatDateTime(now));
  // Floor drops the fraction: 90.7 seconds since `timeStart` are sent as 90.
  LogEventTotalMinutesInFirstSection(std::chrono::floor<std::chrono::seconds>(now - timeStart).count());
  return true;
}

void AnalyticsManager::OnApplicationPause(bool pause) {
  DataManager* data = DataManager::Instance();
  CoreServices* core = engine().GetSystem<CoreServices>();
  if (!pause || !data || !core) return;
  // The date is passed by reference, so the stamp lands in DataManager itself and the next pause
  // sees it.
  OnApplicationPause(pause, data->firstTimeOnTheGame, data->timeStart, core->prefs());
}

}  // namespace tw

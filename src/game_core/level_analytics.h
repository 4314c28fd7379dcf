#pragma once
// LevelAnalytics: the events the level lifecycle logs when a level is won or its play time
// is counted. The analytics service provides it; the core reaches it through
// Provided<LevelAnalytics>, since analytics sits in a layer above the core.
#include <cstdint>
#include <string_view>

#include "platform/os/date_time.h"

namespace tw {

/// Lifetime: implemented by the analytics service, which provides it while it lives.
class LevelAnalytics {
 public:
  virtual ~LevelAnalytics() = default;
  virtual void LogEventEndgame(std::string_view gameMode, std::string_view level) = 0;
  virtual void LogEventPassedStageOnFirstDay(DateTime startTimePlay, std::string_view gameMode,
                                             std::string_view level) = 0;
  virtual void LogEventCheckPoint(std::string_view level) = 0;
  virtual void SetUserproperties(std::string_view level) = 0;
  virtual void LogEventTimePlayPerLevel(std::string_view gameMode, std::string_view level,
                                        std::string_view seconds) = 0;
  virtual void LogEventTimePlayPerLevel2(std::string_view gameMode, std::string_view level,
                                         std::int64_t seconds) = 0;
  /// The events between are one moment's, stored with one write when the outermost batch
  /// ends. Never throw: a lost event must not stop the game.
  virtual void BeginBatch() {}
  virtual void EndBatch() {}
};

/// A batch of level events for the length of a scope; a null service batches nothing.
class LevelAnalyticsBatch {
 public:
  explicit LevelAnalyticsBatch(LevelAnalytics* analytics) : analytics_(analytics) {
    if (analytics_) analytics_->BeginBatch();
  }
  ~LevelAnalyticsBatch() {
    if (analytics_) analytics_->EndBatch();
  }
  LevelAnalyticsBatch(const LevelAnalyticsBatch&) = delete;
  LevelAnalyticsBatch& operator=(const LevelAnalyticsBatch&) = delete;

 private:
  LevelAnalytics* analytics_;
};

}  // namespace tw

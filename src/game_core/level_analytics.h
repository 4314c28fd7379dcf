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
};

}  // namespace tw

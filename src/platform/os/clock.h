#pragma once
// The local date and time the game sees: the system's wall clock in a real run, a scripted
// one in scenario runs so that date-dependent behaviour (first start, reminders) repeats.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

/// Local wall-clock time, without a zone, to the millisecond.
using LocalTime = std::chrono::local_time<std::chrono::milliseconds>;

/// "2026-12-23T10:00:00" (seconds optional, "2026-12-23T10:00"); nothing for anything else,
/// including dates that do not exist.
std::optional<LocalTime> ParseLocalTime(std::string_view text);
/// "2026-12-23T10:00:00", whole seconds.
std::string FormatLocalTime(LocalTime time);

/// Lifetime: held by the Device; main thread only.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime Now() const = 0;
};

/// The operating system's local time.
class SystemClock final : public Clock {
 public:
  LocalTime Now() const override;
};

/// Starts at a given local time and moves on with the seconds its source reports (a
/// headless run passes the run's own seconds, so the date advances with the frames).
class ScriptedClock final : public Clock {
 public:
  ScriptedClock(LocalTime start, std::function<double()> elapsedSeconds);
  LocalTime Now() const override;
  /// Jumps: from now on the clock reads `time` plus what elapses after this call.
  void Set(LocalTime time);

 private:
  LocalTime start_;
  double startElapsed_ = 0;
  std::function<double()> elapsed_;
};

}  // namespace tw

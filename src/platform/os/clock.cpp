/*
 * Converts between local wall-clock times and their text form, and supplies the current time from
 * the system or from a script. Parsing and formatting use no time zone; only SystemClock applies
 * one. ScriptedClock adds the elapsed time to a chosen start.
 */
#include "platform/os/clock.h"

#include <charconv>
#include <cmath>
#include <ctime>

#include <fmt/format.h>

namespace tw {

namespace {
// Succeeds only when the number fills all `n` characters, so "1x" fails for a width of 2.
bool Digits(std::string_view s, std::size_t at, std::size_t n, int& out) {
  if (at + n > s.size()) return false;
  auto [end, ec] = std::from_chars(s.data() + at, s.data() + at + n, out);
  return ec == std::errc{} && end == s.data() + at + n;
}
}  // namespace

std::optional<LocalTime> ParseLocalTime(std::string_view s) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
  // 16 characters is "2026-12-23T12:00", whose seconds stay 0; 19 adds ":00".
  if (s.size() != 16 && s.size() != 19) return std::nullopt;
  if (!Digits(s, 0, 4, y) || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
      !Digits(s, 8, 2, d) || s[10] != 'T' || !Digits(s, 11, 2, h) || s[13] != ':' ||
      !Digits(s, 14, 2, mi))
    return std::nullopt;
  if (s.size() == 19 && (s[16] != ':' || !Digits(s, 17, 2, sec))) return std::nullopt;
  using namespace std::chrono;
  const year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
  // date.ok() turns down days the calendar lacks, such as 30 February.
  if (!date.ok() || h > 23 || mi > 59 || sec > 59) return std::nullopt;
  return LocalTime(local_days(date).time_since_epoch() + hours(h) + minutes(mi) + seconds(sec));
}

std::string FormatLocalTime(LocalTime time) {
  using namespace std::chrono;
  // Rounding down, not toward zero, keeps the time of day positive before 1970 too. Fractions are
  // dropped: 12:00:00.900 prints as 12:00:00.
  const auto days = floor<std::chrono::days>(time);
  const year_month_day date(days);
  const hh_mm_ss clock(floor<seconds>(time - days));
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                     clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

LocalTime SystemClock::Now() const {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // The zone's offset, as the C library knows it, turns system time into local time.
  const auto offset = seconds(local.tm_gmtoff);
  return LocalTime(duration_cast<milliseconds>(now.time_since_epoch() + offset));
}

ScriptedClock::ScriptedClock(LocalTime start, std::function<double()> elapsedSeconds)
    : start_(start), elapsed_(std::move(elapsedSeconds)) {
  // Without an elapsed function the clock stands still at its start.
  startElapsed_ = elapsed_ ? elapsed_() : 0;
}

LocalTime ScriptedClock::Now() const {
  // Started at 10 s elapsed and read at 12.5 s, the clock is 2500 ms past its start.
  const double passed = (elapsed_ ? elapsed_() : 0) - startElapsed_;
  return start_ + std::chrono::milliseconds(std::llround(passed * 1000));
}

void ScriptedClock::Set(LocalTime time) {
  start_ = time;
  // The base moves along with the start; otherwise time already passed would be added to the new
  // value.
  startElapsed_ = elapsed_ ? elapsed_() : 0;
}

}  // namespace tw

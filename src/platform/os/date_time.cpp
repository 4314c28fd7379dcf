/*
 * Reads the machine's local time as a zone-less value in whole seconds and converts such values to
 * and from one fixed 19-character text. ParseDateTime checks the layout, then the digits, then the
 * ranges, and gives nothing at the first failure.
 */
#include "platform/os/date_time.h"

#include <fmt/format.h>

#include <charconv>
#include <ctime>

namespace tw {

using namespace std::chrono;

DateTime LocalNow() {
  // localtime_r applies the zone here; the broken-down fields are then put together again as plain
  // local time.
  const std::time_t now = system_clock::to_time_t(system_clock::now());
  std::tm tm{};
  localtime_r(&now, &tm);
  // std::tm counts years from 1900 and months from 0, so tm_year 126 with tm_mon 11 becomes
  // December 2026.
  const year_month_day ymd{year{tm.tm_year + 1900}, month{static_cast<unsigned>(tm.tm_mon + 1)},
                           day{static_cast<unsigned>(tm.tm_mday)}};
  return local_days{ymd} + hours{tm.tm_hour} + minutes{tm.tm_min} + seconds{tm.tm_sec};
}

std::string FormatDateTime(DateTime time) {
  // floor rounds towards the past, so the time of day stays non-negative before 1970: one second
  // before the epoch gives 1969-12-31 and 23:59:59.
  const local_days days = floor<std::chrono::days>(time);
  const year_month_day ymd{days};
  const hh_mm_ss hms{time - days};
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(ymd.year()),
                     static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), hms.hours().count(),
                     hms.minutes().count(), hms.seconds().count());
}

namespace {

// Reads `width` digits at `pos`; -1 when they are not all digits.
int Digits(std::string_view text, std::size_t pos, std::size_t width) {
  if (pos + width > text.size()) return -1;
  int value = 0;
  for (std::size_t i = pos; i < pos + width; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::optional<DateTime> ParseDateTime(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SS
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  const int y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
  const int h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
  if (y < 0 || mo < 0 || d < 0 || h < 0 || mi < 0 || s < 0) return std::nullopt;
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // Without ok(), the conversion to local_days would carry 31 February 2026 over to 3 March.
  if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return local_days{ymd} + hours{h} + minutes{mi} + seconds{s};
}

}  // namespace tw

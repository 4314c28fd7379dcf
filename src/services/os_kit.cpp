/*
 * Implements the local system kit and the conversions between wall-clock moments and text.
 * LocalDateTime counts seconds on the local calendar with no zone, so splitting it at day
 * boundaries yields the date and time directly. SystemLocalNow feeds LocalNow until SetClock fixes
 * the clock.
 */
#include "services/os_kit.h"

#include <cstdio>
#include <ctime>

#include "platform/log/log.h"

namespace tw {

LocalDateTime SystemLocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // The broken-down local time, read back as if it were UTC, is the local wall clock.
  return LocalDateTime{std::chrono::seconds{timegm(&tm)}};
}

void LocalOsKit::ShowToast(std::string_view text) {
  toasts_.emplace_back(text);
  log::Info("toast: {}", text);
  // Calling an empty std::function throws, so an unset listener is skipped; the toast is already
  // recorded by then.
  if (listener_.onToast) listener_.onToast(text);
}

void LocalOsKit::OpenSystemSettings(std::string_view action) {
  opened_.emplace_back(action);
  log::Info("open system settings: {}", action);
  if (listener_.onOpenSettings) listener_.onOpenSettings(action);
}

std::string FormatLocalDateTime(LocalDateTime t) {
  using namespace std::chrono;
  // floor rounds towards earlier days, so t - day stays non-negative even before 1970.
  const auto day = floor<days>(t);
  const year_month_day ymd{day};
  const hh_mm_ss hms{t - day};
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(ymd.year()),
                     static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), hms.hours().count(),
                     hms.minutes().count(), hms.seconds().count());
}

std::optional<LocalDateTime> ParseLocalDateTime(std::string_view text) {
  using namespace std::chrono;
  int y = 0;
  unsigned mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char sep = 0;
  int used = 0;
  // sscanf needs a terminating NUL, which a string_view does not promise.
  const std::string copy(text);
  // %n stores the characters read without adding to the count, so a full match returns 7.
  // Comparing used with the length rejects trailing text.
  if (std::sscanf(copy.c_str(), "%4d-%2u-%2u%c%2u:%2u:%2u%n", &y, &mo, &d, &sep, &h, &mi, &s, &used) != 7 ||
      used != static_cast<int>(copy.size()) || (sep != ' ' && sep != 'T') || h > 23 || mi > 59 || s > 59)
    return std::nullopt;
  const year_month_day ymd{year{y}, month{mo}, day{d}};
  // Catches dates whose fields fit the pattern but do not exist, such as 2026-02-30.
  if (!ymd.ok()) return std::nullopt;
  return local_days{ymd} + hours{h} + minutes{mi} + seconds{s};
}

int YearOf(LocalDateTime t) {
  return static_cast<int>(std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(t)}.year());
}

LocalDateTime LocalOsKit::LocalNow() const { return fixed_ ? now_ : SystemLocalNow(); }

}  // namespace tw

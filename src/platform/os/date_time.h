#pragma once
// Local date and time as the game stores it ("FirstTimeStart") and shows it.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

/// A local wall-clock time to the second. DateTime::min() stands for "not known yet".
using DateTime = std::chrono::local_seconds;

inline constexpr DateTime kUnsetDateTime = DateTime::min();

/// The machine's local time now.
DateTime LocalNow();
/// "2026-12-23T10:00:00": the one form the game writes and reads back.
std::string FormatDateTime(DateTime time);
/// Parses exactly the form FormatDateTime writes; nullopt for anything else
/// (a trailing character, 31 February, 25 o'clock).
std::optional<DateTime> ParseDateTime(std::string_view text);

}  // namespace tw

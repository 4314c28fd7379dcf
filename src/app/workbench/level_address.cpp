/*
 * Turns text such as "main/7" into a mode and a number and back, using one fixed table of modes.
 * Parsing checks only the form and the mode's name; whether the level exists is left to the
 * caller.
 */
#include "app/workbench/level_address.h"

#include <charconv>

#include <fmt/format.h>

namespace tw::app {

// Built once and never changed, so pointers to its elements, as held by LevelAddress, stay valid.
const std::vector<LevelMode>& LevelModes() {
  // The planned counts are those the level lists and the progress record are built for.
  static const std::vector<LevelMode> modes = {
      {"main", GameMode::main, 40},
      {"save", GameMode::save, 40},
      {"erase", GameMode::erase, 20},
      {"dogrescue", std::nullopt, 24},
  };
  return modes;
}

const LevelMode* FindLevelMode(std::string_view name) {
  for (const LevelMode& m : LevelModes())
    if (m.name == name) return &m;
  return nullptr;
}

std::string LevelAddress::text() const { return fmt::format("{}/{}", mode ? mode->name : "?", number); }

std::optional<LevelAddress> ParseLevelAddress(std::string_view text, std::string& error) {
  const auto slash = text.find('/');
  // Without a slash this is the whole text, so "main" passes as a mode and then fails for want of
  // digits.
  const std::string_view modeName = text.substr(0, slash);
  const LevelMode* mode = FindLevelMode(modeName);
  if (!mode) {
    error = fmt::format("no level mode '{}'; the modes are main, save, erase and dogrescue", modeName);
    return std::nullopt;
  }
  int number = 0;
  const std::string_view digits = slash == std::string_view::npos ? std::string_view() : text.substr(slash + 1);
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // The whole rest must be a number: "7x" stops early, "0" is below 1 and 99999999999 overflows
  // int.
  if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size() || number < 1) {
    error = fmt::format("a level is MODE/N with N a level number from 1, like main/7, not '{}'", text);
    return std::nullopt;
  }
  return LevelAddress{mode, number};
}

std::string DogRescueLevelPath(int number) { return fmt::format("dogrescue/levels/{}.json", number); }

}  // namespace tw::app

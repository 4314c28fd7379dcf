#pragma once
// The level modes. Their names also form analytics event names.
#include <string_view>

namespace tw {

enum class GameMode { main = 0, save = 1, erase = 2 };

/// "main", "save" or "erase"; "unknown" for a value outside the three.
constexpr std::string_view GameModeName(GameMode mode) {
  switch (mode) {
    case GameMode::main: return "main";
    case GameMode::save: return "save";
    case GameMode::erase: return "erase";
  }
  return "unknown";
}

}  // namespace tw

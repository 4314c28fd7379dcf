#pragma once
// The levels a mode has, as their files in content say: benchmarks over "every level" find
// them here, so a new level is measured without anyone editing a list.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/content_path.h"

namespace tw::bench {

/// Numbers N of the files content/levels/<mode>/N<suffix> (".json" for the templates,
/// ".solution.json" for the winning scenarios), in ascending order.
inline std::vector<int> LevelNumbers(const std::string& mode, const std::string& suffix) {
  std::vector<int> numbers;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(ContentRoot() / "levels" / mode, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    const std::string stem = name.substr(0, name.size() - suffix.size());
    if (stem.empty() || !std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    numbers.push_back(std::stoi(stem));
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

}  // namespace tw::bench

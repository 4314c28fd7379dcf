#pragma once
// The scenario files a test plays, found when the test binary starts, so that each file is a
// test case of its own (ctest runs them side by side) named after the file.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace tw::test {

/// Every file under `dir` (recursively) whose name ends in `suffix`, in a stable order.
inline std::vector<std::filesystem::path> FilesEndingIn(const std::filesystem::path& dir,
                                                        const std::string& suffix) {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      out.push_back(it->path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

/// A test name from a path below `dir`: "main/1.solution.json" reads "main_1_solution".
inline std::string CaseName(const std::filesystem::path& file, const std::filesystem::path& dir) {
  std::string rel = std::filesystem::relative(file, dir).replace_extension().string();
  for (char& c : rel)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return rel;
}

}  // namespace tw::test

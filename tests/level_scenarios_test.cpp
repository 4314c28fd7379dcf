// Each level ships scenarios beside its template: a solution that must win it and traps that
// must not. They run through the real binary, the whole road from the start screen. The
// scenarios under tests/scenarios check their own expected lines (see ScenarioFiles).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_binary.h"

namespace tw {
namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(LevelScenarios, SolutionsWinAndTrapsDoNot) {
  const std::filesystem::path levels = std::filesystem::path(TW_SOURCE_CONTENT_DIR) / "levels";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(levels)) {
    const std::string name = entry.path().filename().string();
    const bool solution = EndsWith(name, ".solution.json");
    if (!solution && !EndsWith(name, ".trap.json")) continue;
    const test::Result r = test::RunBinary({"--headless", "--scenario", entry.path().string()});
    EXPECT_EQ(r.code, 0) << entry.path() << "\n" << r.out;
    EXPECT_EQ(r.out.find("\"event\":\"error\""), std::string::npos) << entry.path() << "\n" << r.out;
    const bool won = r.out.find("\"event\":\"win\"") != std::string::npos;
    EXPECT_EQ(won, solution) << entry.path() << (solution ? " did not win" : " won") << "\n" << r.out;
  }
}

}  // namespace
}  // namespace tw

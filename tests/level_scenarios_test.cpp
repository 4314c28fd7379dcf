// Each level ships scenarios beside its template: a solution that must win it and traps that
// must not. They run through the real binary, the whole road from the start screen.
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

TEST(LevelScenarios, TheRoadOfOneLevelLeadsToTheNextWithItsRewardStored) {
  const std::string file = std::string(TW_TEST_DATA_DIR) + "/../scenarios/road_of_one_level.json";
  const test::Result r = test::RunBinary({"--headless", "--scenario", file});
  ASSERT_EQ(r.code, 0) << r.out;
  // In the order the player lives them.
  const char* expected[] = {
      R"("event":"screen","name":"ScreenHome","shown":true)",
      R"("event":"music","type":"BG_MUSIC")",
      R"("event":"screen","name":"ScreenSelectLevel","shown":true)",
      R"("event":"level","mode":"main","level":1,"action":"load")",
      R"("event":"analytics","name":"main_LEVEL_PLAY")",
      R"("event":"sound","type":"CLICK_RIGHT")",
      R"("event":"win","mode":"main","level":1)",
      R"("event":"pref","key":"Brain","value":10)",
      R"("event":"brain","value":10)",
      R"("event":"pref","key":"HighestMainLevel","value":1)",
      R"("event":"sound","type":"UI_WIN")",
      R"("event":"popup","name":"PopupResult","shown":true)",
      R"("event":"popup","name":"PopupResult","shown":false)",
      R"("event":"level","mode":"main","level":1,"action":"clear")",
      R"("event":"level","mode":"main","level":2,"action":"load")",
      R"("CurrentMainLevel":2)",
  };
  std::size_t at = 0;
  for (const char* line : expected) {
    const std::size_t found = r.out.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << line << "\n" << r.out;
    at = found;
  }
  EXPECT_EQ(r.out.find("\"event\":\"error\""), std::string::npos) << r.out;
}

}  // namespace
}  // namespace tw

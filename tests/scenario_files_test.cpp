// Every scenario kept in the repository still plays to its end and meets its own "expect" and
// "never" lines: they are examples people run, and the game's longer roads checked end to end.
#include <gtest/gtest.h>

#include <filesystem>

#include "run_binary.h"

namespace tw {
namespace {

TEST(ScenarioFiles, EveryShippedScenarioPlaysWithoutAnError) {
  const std::filesystem::path dir = std::filesystem::path(TW_TEST_DATA_DIR).parent_path() / "scenarios";
  int played = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".json") continue;
    const test::Result r = test::RunBinary({"--headless", "--scenario", entry.path().string()});
    EXPECT_EQ(r.code, 0) << entry.path() << "\n" << r.out;
    EXPECT_EQ(r.out.find("\"event\":\"error\""), std::string::npos) << entry.path() << "\n" << r.out;
    ++played;
  }
  EXPECT_GT(played, 0) << "no scenarios under " << dir;
}

}  // namespace
}  // namespace tw

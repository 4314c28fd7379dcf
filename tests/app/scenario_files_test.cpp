// Every scenario kept in the repository still plays to its end and meets its own "expect" and
// "never" lines: they are examples people run, and the game's longer roads checked end to end.
// Each file is a test case of its own.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/run_binary.h"
#include "support/scenario_files.h"

namespace tw {
namespace {

const std::filesystem::path& ScenarioDir() {
  static const std::filesystem::path dir = std::filesystem::path(TW_TEST_DATA_DIR).parent_path() / "scenarios";
  return dir;
}

class ScenarioFile : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(ScenarioFile, PlaysToItsEndAndMeetsItsExpectedLines) {
  const test::Result r = test::RunBinary({"--headless", "--scenario", GetParam().string()});
  EXPECT_EQ(r.code, 0) << GetParam() << "\n" << r.out;
  EXPECT_EQ(r.out.find("\"event\":\"error\""), std::string::npos) << GetParam() << "\n" << r.out;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ScenarioFile, ::testing::ValuesIn(test::FilesEndingIn(ScenarioDir(), ".json")),
                         [](const auto& info) { return test::CaseName(info.param, ScenarioDir()); });

TEST(ScenarioFiles, AreFound) {
  EXPECT_FALSE(test::FilesEndingIn(ScenarioDir(), ".json").empty()) << "no scenarios under " << ScenarioDir();
}

}  // namespace
}  // namespace tw

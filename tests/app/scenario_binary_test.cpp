// `trickywits --headless --scenario FILE`: the real binary, its exit statuses and its store.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/prefs/prefs_store.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace tw::app {
namespace {

class ScenarioBinary : public ::testing::Test {
 protected:
  test::Result Run(const std::string& scenario) {
    const auto file = dir.path() / "scenario.json";
    std::ofstream(file) << scenario;
    return test::RunBinary({"--headless", "--scenario", file.string()});
  }
  test::TempDir dir;
};

TEST_F(ScenarioBinary, AWrongFileExits2WithAnErrorLineOnStandardOutput) {
  for (const char* bad : {R"({"steps": [{"wait": 1}])", R"({"steps": [{"fly": true}]})", R"({"steps": [{"read": "/Nope"}]})",
                          R"({"start": {"level": "save/41"}, "steps": []})"}) {
    const test::Result r = Run(bad);
    EXPECT_EQ(r.code, 2) << bad;
    const auto last = r.out.rfind("{\"t\":");
    ASSERT_NE(last, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"event\":\"error\"", last), std::string::npos) << r.out;
  }
}

TEST_F(ScenarioBinary, ARunWithADataDirKeepsItsStoreThereAndExits0) {
  const auto data = dir.path() / "data";
  const test::Result r = Run(R"({
      // a comment, as scenario files may have
      "data_dir": ")" + data.string() + R"(",
      "prefs": {"Brain": 120},
      "steps": [{"wait": 0.1}, {"read": "/Canvas"}, {"dump": "prefs"}]})");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find(R"("event":"scene","name":"loading","index":0)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(R"({"t":0.1,"frame":6,"event":"read","path":"/Canvas","active":true})"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find(R"("values":{"Brain":120})"), std::string::npos) << r.out;
  EXPECT_EQ(PrefsStore(data).GetInt("Brain"), 120);
}

}  // namespace
}  // namespace tw::app

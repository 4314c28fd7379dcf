// `trickywits --headless --scenario FILE`: the real binary, its exit statuses and its store.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/prefs/prefs_store.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace tw::app {
namespace {

// Writes a scenario to a temporary file, runs the binary headless on it, and checks the exit
// status and the event lines on standard output. Run overwrites the same file at each call and
// puts extra options after the scenario, so one test can play several in turn. The tests cover
// scenarios that are wrong, a store kept in a named folder, and the choice of language.
class ScenarioBinary : public ::testing::Test {
 protected:
  test::Result Run(const std::string& scenario, std::vector<std::string> more = {}) {
    const auto file = dir.path() / "scenario.json";
    std::ofstream(file) << scenario;
    std::vector<std::string> args = {"--headless", "--scenario", file.string()};
    args.insert(args.end(), more.begin(), more.end());
    return test::RunBinary(args);
  }
  test::TempDir dir;
};

TEST_F(ScenarioBinary, AWrongFileExits2WithAnErrorLineOnStandardOutput) {
  // The rows are JSON without its closing brace, an unknown step, a path to no object, and a start
  // level that is refused.
  for (const char* bad : {R"({"steps": [{"wait": 1}])", R"({"steps": [{"fly": true}]})", R"({"steps": [{"read": "/Nope"}]})",
                          R"({"start": {"level": "save/41"}, "steps": []})"}) {
    const test::Result r = Run(bad);
    EXPECT_EQ(r.code, 2) << bad;
    // Finds the start of the last event, so the error must be the last thing reported.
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
  // At 60 frames a second, 0.1 s is 6 frames; the read itself takes no time.
  EXPECT_NE(r.out.find(R"({"t":0.1,"frame":6,"event":"read","path":"/Canvas","active":true})"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find(R"("values":{"Brain":120})"), std::string::npos) << r.out;
  // The process has ended, so this reads what it left in the folder.
  EXPECT_EQ(PrefsStore(data).GetInt("Brain"), 120);
}

TEST_F(ScenarioBinary, LangPicksTheLanguageOfARunWhoseScenarioSetsNone) {
  struct Case {
    const char* name;
    const char* lang;      // --lang, or null
    const char* language;  // the scenario's own CurrentLanguage, or null
    const char* tapToPlay;
  };
  const Case cases[] = {
      {"no flag: a fresh store speaks English", nullptr, nullptr, "Tap to play"},
      {"the flag alone", "BRA", nullptr, "Toque para jogar"},
      {"the scenario's own language wins", "BRA", "1", "Ketuk untuk bermain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The value goes in without quotes, so "1" becomes the JSON number 1.
    const std::string language = c.language ? std::string(", \"CurrentLanguage\": ") + c.language : "";
    // The first pref is there in every case, so the comma that starts the language part always
    // follows an entry.
    const test::Result r =
        Run(R"({"prefs": {"time_load_startapp": 0)" + language + R"(}, "start": "game",
                "steps": [{"wait": 0.5}, {"read": "/Canvas/Screens/ScreenLoad/TapToPlay.Text"}]})",
            c.lang ? std::vector<std::string>{"--lang", c.lang} : std::vector<std::string>{});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find(std::string(R"("path":"/Canvas/Screens/ScreenLoad/TapToPlay.Text","text":")") + c.tapToPlay + "\""),
              std::string::npos)
        << r.out;
  }
}

}  // namespace
}  // namespace tw::app

// The monkey: random play over the real game and content, its command line, and that each
// invariant it checks stops it at the frame where the game broke it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <sstream>

#include "app/game_components.h"
#include "app/monkey/monkey.h"
#include "platform/content/component_registry.h"
#include "platform/platform_setup.h"
#include "game_core/data_game.h"
#include "game_core/data_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "screens/popup_base.h"
#include "support/run_binary.h"

namespace tw::app {
namespace {

// Plays the game at random from a seed in two ways: through the built binary, judged by its exit
// code and the JSON summary it prints, and in process through RunMonkey, whose callback receives
// the engine, the store and the frame number. The binary tests cover a run that passes and command
// lines that are refused before any play. The in-process test uses the callback to damage the game
// at a chosen frame, then expects status 1, the seed, frame and reason on the error stream, and a
// summary that says "broken".
TEST(MonkeyBinary, PlaysItsFramesOverEveryScreenItReachesAndSaysWhatItSaw) {
  const test::Result r = test::RunBinary({"--headless", "--monkey", "11", "--frames", "6000"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const auto summary = nlohmann::json::parse(r.out);
  EXPECT_EQ(summary["monkey"], "ok");
  EXPECT_EQ(summary["seed"], 11);
  EXPECT_EQ(summary["frames"], 6000);
  const auto seen = summary["seen"].get<std::vector<std::string>>();
  for (const char* view : {"scene game", "screen ScreenHome", "screen ScreenSelectLevel", "screen ScreenGame"})
    EXPECT_NE(std::find(seen.begin(), seen.end(), view), seen.end()) << view << " in " << r.out;
  // A floor and not an exact count, so a content change that leads seed 11 down another path does
  // not fail the test.
  EXPECT_GT(summary["did"]["tap button"].get<int>(), 50);
  EXPECT_GT(summary["rss_kb"]["end"].get<long>(), 0);
}

TEST(MonkeyBinary, AMonkeyWithoutFramesOrABadSeedIsRefused) {
  // The rows are a seed without frames, a seed that is no number, a negative seed, and a monkey
  // combined with a scenario. Each row needs at least three arguments, because the failure message
  // prints args[1] and args[2].
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--headless", "--monkey", "7"},
           {"--monkey", "seven", "--frames", "10"},
           {"--monkey", "-1", "--frames", "10"},
           {"--monkey", "1", "--frames", "10", "--scenario", "x.json"}}) {
    const test::Result r = test::RunBinary(args);
    EXPECT_EQ(r.code, 2) << args[1] << " " << args[2];
    EXPECT_EQ(r.out, "") << "no run, so no summary";
  }
}

// A popup kind of this test's own, so two of it can be put on screen at once.
class StrayPopup : public PopupBase {
 public:
  // The report on duplicate popups names the type by this text, so it must agree with the expected
  // message in the last case below.
  std::string_view TypeName() const override { return "StrayPopup"; }
};

struct Breakage {
  const char* what;
  std::int64_t frame;
  std::function<void(Engine&, PrefsStore&)> breakIt;
  const char* reported;
};

TEST(Monkey, StopsAtTheFrameWhereAnInvariantBreaksWithTheSeedAndWhatBroke) {
  // RunMonkey takes no registry, so the component types go into the default one before the first
  // run.
  RegisterPlatformComponents(ComponentRegistry::Default());
  RegisterGameComponents(ComponentRegistry::Default());
  const Breakage cases[] = {
      {"the store's brains changed behind the game", 700,
       [](Engine&, PrefsStore& store) { store.SetInt("Brain", 98765); },
       "the store 98765"},
      {"an error on the log", 500, [](Engine&, PrefsStore&) { log::Error("a test breaks the game"); },
       "an error line: "},
      {"negative brains, stored", 800,
       [](Engine&, PrefsStore& store) {
         // The live data and the store both get -5. Changing just one would also make the two
         // disagree, which is the fault of the first case.
         DataManager::Instance()->GetData<DataGame>()->brain = -5;
         store.SetInt("Brain", -5);
       },
       "brains are negative: -5"},
      {"two popups of a kind", 900,
       [](Engine& engine, PrefsStore&) {
         for (const char* name : {"Stray A", "Stray B"}) engine.CreateObject(name)->AddComponent<StrayPopup>();
       },
       "two StrayPopup popups are shown at once"},
  };
  for (const Breakage& c : cases) {
    std::ostringstream out, err;
    // The limit of 5000 frames lies well past every break (500 to 900), so a missed invariant
    // shows up as a wrong status or frame.
    const int status = RunMonkey(3, 5000, out, err, [&](Engine& engine, PrefsStore& store, std::int64_t frame) {
      if (frame == c.frame) c.breakIt(engine, store);
    });
    EXPECT_EQ(status, 1) << c.what << "\n" << out.str();
    // The first case looks for "monkey: seed 3, frame 700: ", so noticing the damage even one
    // frame late fails the test.
    const std::string expected = "monkey: seed 3, frame " + std::to_string(c.frame) + ": ";
    EXPECT_NE(err.str().find(expected), std::string::npos) << c.what << "\n" << err.str();
    EXPECT_NE(err.str().find(c.reported), std::string::npos) << c.what << "\n" << err.str();
    EXPECT_NE(out.str().find("\"monkey\":\"broken\""), std::string::npos) << c.what;
  }
}

}  // namespace
}  // namespace tw::app

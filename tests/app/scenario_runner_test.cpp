// The scenario runner on a tiny scene built in code: presses and taps through the real input
// path, reads, dumps, the run's set-up, and the errors that stop a run.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/scenario/scenario_runner.h"
#include "platform/audio/audio_labels.h"
#include "platform/content/component_registry.h"
#include "platform/render/screen.h"
#include "support/scenario_test_scene.h"
#include "support/temp_dir.h"

namespace tw::app {
namespace {

using nlohmann::json;

// Plays short scenarios in process on a small scene and checks the JSON events the runner prints.
// Steps wraps a list of steps, with optional top-level keys, into a scenario; Play writes it to a
// file, runs it with the fixture's set-up and parses the output into a Played, whose Events and
// Only pick events by name. Status 0 is a run that passed, 1 a failure of the game or of an
// expectation, 2 a wrong scenario. A frame lasts 1/60 s unless the scenario says otherwise, and
// the expected frame numbers follow from that.
struct Played {
  int status = -1;
  std::string text;
  std::vector<json> lines;

  // Keeps the printed order, so index 0 is the earliest event. Each line must have an "event"
  // field, because a const json may not be indexed by a key it lacks.
  std::vector<json> Events(const std::string& name) const {
    std::vector<json> out;
    for (const json& l : lines)
      if (l["event"] == name) out.push_back(l);
    return out;
  }
  // Any count but one fails the test without stopping it: with several events the first is
  // returned, with none a null value.
  json Only(const std::string& name) const {
    auto all = Events(name);
    EXPECT_EQ(all.size(), 1u) << name << " in\n" << text;
    return all.empty() ? json() : all[0];
  }
};

class ScenarioRun : public ::testing::Test {
 protected:
  // The types go into the fixture's own registry, which the set-up only points to, so the registry
  // has to stay alive for each run. Stores get a folder apart from the scenario files, which lets
  // a test check that a run left nothing behind.
  ScenarioRun() {
    testing::RegisterScenarioTypes(registry);
    setup.registry = &registry;
    setup.addScenes = testing::AddTestScenes;
    setup.tempRoot = stores.path();
  }

  Played Play(const std::string& scenario) {
    // A new name for each play, so several scenarios in one test do not overwrite each other.
    const auto file = files.path() / ("s" + std::to_string(++count_) + ".json");
    std::ofstream(file) << scenario;
    std::ostringstream out;
    Played p;
    {
      log::Capture quiet;  // keep the game's warnings off the test's console
      p.status = RunScenarioFile(file.string(), setup, out);
    }
    p.text = out.str();
    std::istringstream lines(p.text);
    for (std::string line; std::getline(lines, line);) {
      // Parsing without exceptions gives a discarded value for a bad line, so the check below can
      // print that line.
      json j = json::parse(line, nullptr, false);
      EXPECT_FALSE(j.is_discarded()) << "not JSON: " << line;
      EXPECT_TRUE(j.contains("t") && j.contains("frame") && j.contains("event")) << line;
      p.lines.push_back(std::move(j));
    }
    return p;
  }
  // Steps("A", "B") plays {B, "steps": [A]}. Without a head the comma is left out too, since the
  // JSON would be malformed with it.
  Played Steps(const std::string& steps, const std::string& head = "") {
    return Play("{" + head + (head.empty() ? "" : ", ") + "\"steps\": [" + steps + "]}");
  }

  ComponentRegistry registry;
  ScenarioSetup setup;
  test::TempDir files, stores;

 private:
  int count_ = 0;
};

TEST_F(ScenarioRun, APressClicksTheButtonThroughTheRealInputAndReportsWhatTheClickDid) {
  const Played p = Steps(R"({"press": "TestPanel.btnPlay"}, {"press": "TestPanel.btnPlay"})");
  ASSERT_EQ(p.status, 0) << p.text;
  const auto prefs = p.Events("pref");
  ASSERT_EQ(prefs.size(), 2u) << p.text;
  // Down on frame 1, up (and the click) on frame 2.
  EXPECT_EQ(prefs[0], json::parse(R"({"t":0.033333,"frame":2,"event":"pref","key":"Clicks","value":1})"));
  // Each press takes two frames, so the second goes down on frame 3 and clicks on frame 4.
  EXPECT_EQ(prefs[1]["frame"], 4);
  EXPECT_EQ(prefs[1]["value"], 2);
  const auto sounds = p.Events("sound");
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0]["type"], "beep");
  EXPECT_EQ(sounds[0]["volume"], 0.8);
  EXPECT_EQ(p.Events("log")[0]["level"], "warning");
  EXPECT_EQ(p.Events("log")[0]["text"], "played 1");
  EXPECT_EQ(p.Events("analytics")[1]["params"], json::parse(R"({"count":2})"));
  EXPECT_TRUE(p.Events("error").empty());
}

TEST_F(ScenarioRun, TheGameMayNameItsSoundsAndTellItsMusic) {
  // The label's second field says whether the sound is music; here looping decides it.
  SetAudioLabeler([](const AudioRecord& r) { return AudioLabel{r.loop ? "MUSIC_HOME" : "CLICK", r.loop}; });
  const Played p = Steps(R"({"press": "TestPanel.btnPlay"})");
  // The labeler is not tied to a run, so it must be taken off before the last line, which expects
  // the plain name "beep" again.
  SetAudioLabeler(nullptr);
  EXPECT_EQ(p.Only("sound")["type"], "CLICK");
  EXPECT_EQ(p.Only("music")["type"], "MUSIC_HOME");
  EXPECT_EQ(Steps(R"({"press": "TestPanel.btnPlay"})").Only("sound")["type"], "beep");
}

TEST_F(ScenarioRun, PressingAHiddenOrSwitchedOffButtonDoesNothingAndIsNoError) {
  // The wait adds six frames, so a click that came late would still be seen.
  const Played p = Steps(R"({"press": "TestPanel.btnHidden"}, {"press": "TestPanel.btnOff"}, {"wait": 0.1})");
  EXPECT_EQ(p.status, 0) << p.text;
  EXPECT_TRUE(p.Events("pref").empty()) << p.text;
  EXPECT_TRUE(p.Events("error").empty());
}

TEST_F(ScenarioRun, ATapInReferencePixelsHitsTheButtonOnAnyScreenSize) {
  // The Play button's centre is 300 canvas units above the middle: 660 pixels from the top.
  for (auto [w, h] : {std::pair{1080, 1920}, std::pair{540, 960}}) {
    // The screen size is shared state that outlives a run, so it is put back before the next size
    // and the next test.
    const auto saved = Screen::Save();
    Screen::SetSize(w, h);
    // Points are given for a 1080x1920 screen and scaled: at 540x960 the first tap lands on (270,
    // 330). The second is 110 pixels right of the centre and 40 below it, still on the button.
    const Played hit = Steps(R"({"tap": [540, 660]}, {"tap": [650, 700]})");
    // These are 100 pixels below the centre and 260 to its right, both outside the button.
    const Played miss = Steps(R"({"tap": [540, 760]}, {"tap": [800, 660]})");
    Screen::Restore(saved);
    EXPECT_EQ(hit.Events("pref").size(), 2u) << w << "x" << h << "\n" << hit.text;
    EXPECT_TRUE(miss.Events("pref").empty()) << w << "x" << h << "\n" << miss.text;
  }
  // The same button named by path, and a world point that has no button.
  EXPECT_EQ(Steps(R"({"tap": "/Canvas/Panel/Play"}, {"tap": {"world": [0, 0]}})").Events("pref").size(), 1u);
}

TEST_F(ScenarioRun, TouchesDragsAndHoldsGoThroughTheSameInput) {
  // A finger down and up on the button clicks; a drag off it before the lift does not.
  const Played raw = Steps(R"({"touch": {"phase": "began", "at": [540, 660], "finger": 2}},
                              {"touch": {"phase": "stationary"}},
                              {"touch": {"phase": "ended", "at": [540, 660], "finger": 2}})");
  // Each touch step takes one frame, so the lift, and with it the click, is on frame 3.
  EXPECT_EQ(raw.Only("pref")["frame"], 3) << raw.text;
  // One second is 60 frames held down; the lift comes on the next one.
  EXPECT_EQ(Steps(R"({"hold": {"at": "TestPanel.btnPlay", "seconds": 1}})").Only("pref")["frame"], 61);
  EXPECT_TRUE(Steps(R"({"drag": {"from": "TestPanel.btnPlay", "to": [540, 1500], "seconds": 0.2}})")
                  .Events("pref").empty());
  // A canceled touch ends over the button and still does not click.
  const Played canceled = Steps(R"({"touch": {"phase": "began", "at": [540, 660]}}, {"touch": {"phase": "canceled"}})");
  EXPECT_TRUE(canceled.Events("pref").empty()) << canceled.text;
}

struct ReadCase {
  const char* path;
  const char* expected;  // the read line's fields after `path`
};

TEST_F(ScenarioRun, ReadReportsEachKindByItsFields) {
  // A path starting with a slash names an object, any other a component type; #N picks one of
  // several, a dot goes to a field or component, and [N] indexes a list. For the Play button, 300
  // canvas units are 1.5625 world units, so 192 canvas units make one world unit.
  const ReadCase cases[] = {
      {"TestPanel.tmpTitle", R"({"text":"Brain 0"})"},
      {"TestPanel.btnOff", R"({"interactable":false,"enabled":true})"},
      {"Button#2", R"({"interactable":true,"enabled":true})"},
      {"TestPanel.btnHidden.gameObject", R"({"active":false})"},
      {"/Canvas/Panel/Play", R"({"active":true})"},
      {"/Box.Transform", R"({"position":[1.0,-2.0,0.0],"rotation":[0.0,0.0,30.0],"scale":[1.0,1.0,1.0]})"},
      {"TestPanel.btnPlay.transform",
       R"({"position":[0.0,1.5625,0.0],"anchoredPosition":[0.0,300.0],"rotation":[0.0,0.0,0.0],"scale":[1.5,1.5,1.0]})"},
      {"TestPanel.clicks", R"({"value":0})"},
      {"TestPanel.speed", R"({"value":0.1})"},
      {"TestPanel.size", R"({"value":[2.5,4.0]})"},
      {"TestPanel.items", R"({"value":["/Canvas/Panel/Play","/Canvas/Panel/Title"]})"},
      {"TestPanel.items[1].Text", R"({"text":"Brain 0"})"},
      {"TestPanel.online", R"({"value":true})"},
      {"TestPanel", R"({"enabled":true})"},
  };
  std::string steps;
  for (const auto& c : cases) steps += std::string(steps.empty() ? "" : ",") + R"({"read": ")" + c.path + "\"}";
  // Three frames pass first, so the scene is running when the reads begin.
  const Played p = Steps(R"({"wait": 0.05},)" + steps);
  ASSERT_EQ(p.status, 0) << p.text;
  const auto reads = p.Events("read");
  // Fatal on a mismatch, because the loop pairs reads and cases by index.
  ASSERT_EQ(reads.size(), std::size(cases));
  for (std::size_t i = 0; i < reads.size(); ++i) {
    // The expected object gets its path and the printed one loses the fields common to all events.
    // Comparing what remains whole also catches a field too many.
    json want = json::parse(cases[i].expected);
    want["path"] = cases[i].path;
    json got = reads[i];
    for (const char* k : {"t", "frame", "event"}) got.erase(k);
    EXPECT_EQ(got, want) << cases[i].path;
  }
}

TEST_F(ScenarioRun, SeededPrefsAreInTheStoreBeforeTheSceneStartsAndAreNotReportedAsWrites) {
  const Played p = Steps(R"({"wait": 0.05}, {"read": "TestPanel.tmpTitle"}, {"press": "TestPanel.btnPlay"}, {"dump": "prefs"})",
                         R"("prefs": {"Brain": 120, "CurrentLanguage": "fr"})");
  ASSERT_EQ(p.status, 0) << p.text;
  EXPECT_EQ(p.Only("read")["text"], "Brain 120");
  // Only one write is reported, the click's; pref events for the two seeded keys would make this
  // fail.
  EXPECT_EQ(p.Only("pref")["key"], "Clicks");
  const json dump = p.Only("dump");
  EXPECT_EQ(dump["what"], "prefs");
  EXPECT_EQ(dump["values"], json::parse(R"({"Brain":120,"Clicks":1,"CurrentLanguage":"fr"})"));
  // A fresh store each run, gone once the run ends.
  EXPECT_TRUE(std::filesystem::is_empty(stores.path()));
  EXPECT_EQ(Steps(R"({"dump": "prefs"})").Only("dump")["values"], json::object());
}

TEST_F(ScenarioRun, WaitAdvancesTimeByWholeFramesExactlyAndTheClockFollows) {
  // 1.5 s is 90 frames and another 0.5 s makes 120. The times must print as exactly 1.5 and 2.0,
  // with no rounding error gathered from adding up 1/60 s.
  const Played p = Steps(R"({"wait": 1.5}, {"read": "TestPanel.now"}, {"wait": 0.5}, {"read": "TestPanel.clicks"})",
                         R"("clock": "2026-12-23T10:00:00")");
  ASSERT_EQ(p.status, 0) << p.text;
  const auto reads = p.Events("read");
  EXPECT_EQ(reads[0]["t"], 1.5);
  EXPECT_EQ(reads[0]["frame"], 90);
  EXPECT_EQ(reads[0]["value"], "2026-12-23T10:00:01");  // 1.5 s on, whole seconds
  EXPECT_EQ(reads[1]["t"], 2.0);
  EXPECT_EQ(reads[1]["frame"], 120);

  // With frames of 0.02 s, one second is 50 of them.
  const Played slow = Steps(R"({"wait": 1}, {"read": "TestPanel.clicks"})", R"("frame": 0.02)");
  EXPECT_EQ(slow.Only("read")["frame"], 50);
  EXPECT_EQ(slow.Only("read")["t"], 1.0);
}

TEST_F(ScenarioRun, TheStartSceneIsChosenFromTheBuildList) {
  // Even without steps the first scene is loaded and reported at frame 0.
  EXPECT_EQ(Steps("").Only("scene"), json::parse(R"({"t":0.0,"frame":0,"event":"scene","name":"loading","index":0})"));
  const Played game = Steps(R"({"read": "/GameRoot"})", R"("start": "game")");
  EXPECT_EQ(game.Only("scene")["name"], "game");
  EXPECT_EQ(game.Only("read")["active"], true);
}

TEST_F(ScenarioRun, BackKeyOnlineAndTheAppLifecycleReachTheGame) {
  // The top-level "online" sets the state at the start and the step changes it during the run.
  // Quitting ends the script early but the run still passes, so the long wait and the last read
  // are dropped.
  const Played p = Steps(R"({"wait": 0.05}, {"key": "back"}, {"online": false}, {"read": "TestPanel.online"},
                            {"pause": true}, {"focus": false}, {"quit": true}, {"wait": 10}, {"read": "TestPanel"})",
                         R"("online": true)");
  ASSERT_EQ(p.status, 0) << p.text;
  EXPECT_EQ(p.Only("toast")["text"], "back");
  EXPECT_EQ(p.Events("read").size(), 1u) << "nothing runs after quit\n" << p.text;
  EXPECT_EQ(p.Events("read")[0]["value"], false);
  EXPECT_EQ(p.Only("pause")["paused"], true);
  EXPECT_EQ(p.Only("focus")["focused"], false);
  // All the steps from the back key to the quit move the game on by a single frame.
  EXPECT_EQ(p.Only("quit")["frame"], p.Only("toast")["frame"].get<int>() + 1);
  EXPECT_EQ(Steps("", R"("online": false)").status, 0);
  EXPECT_EQ(Steps(R"({"read": "TestPanel.online"})", R"("online": false)").Only("read")["value"], false);
}

TEST_F(ScenarioRun, AnAdCloseWithoutAnAdServiceIsTheGamesFailure) {
  const Played p = Steps(R"({"ad": "close"})");
  // Status 1 and not 2: the step is well formed, but the run cannot carry it out.
  EXPECT_EQ(p.status, 1);
  EXPECT_NE(p.Only("error")["text"].get<std::string>().find("ad"), std::string::npos);
}

TEST_F(ScenarioRun, ExpectedLinesMustAppearInTheirOrderAndForbiddenOnesNever) {
  const std::string steps = R"({"press": "TestPanel.btnPlay"}, {"wait": 0.1}, {"press": "TestPanel.btnPlay"})";
  // The search for an expected text starts at the line that met the one before. "Clicks" and
  // "value" can therefore share the first pref line, with "played 2" found later; but from the
  // "played 2" line onwards there is no "played 1", so the second case fails.
  struct Case {
    const char* name;
    const char* head;
    int status;
    const char* message;  // part of the last line's error text; empty when the run passes
  } cases[] = {
      {"in order, one line meeting two", R"("expect": ["Clicks", "value", "played 2"])", 0, ""},
      {"out of order", R"("expect": ["played 2", "played 1"])", 1, "after the one with played 2"},
      {"never printed", R"("expect": ["played 3"])", 1, "never printed one"},
      {"forbidden line", R"("never": ["played 2"])", 1, "expected no line with played 2"},
      {"forbidden absent", R"("never": ["lose"])", 0, ""},
  };
  for (const Case& c : cases) {
    const Played p = Steps(steps, c.head);
    EXPECT_EQ(p.status, c.status) << c.name << "\n" << p.text;
    if (*c.message) {
      // The verdict comes after everything the run printed, so it is the last line.
      EXPECT_EQ(p.lines.back()["event"], "error") << c.name;
      EXPECT_NE(p.lines.back()["text"].get<std::string>().find(c.message), std::string::npos)
          << c.name << ": " << p.lines.back()["text"];
    } else {
      EXPECT_TRUE(p.Events("error").empty()) << c.name << "\n" << p.text;
    }
  }
  // A bare string where a list belongs makes the scenario itself wrong, so the status is 2 and not
  // the 1 of an unmet expectation.
  EXPECT_EQ(Play(R"({"expect": "win", "steps": []})").status, 2);
  EXPECT_EQ(Play(R"({"never": [""], "steps": []})").status, 2);
}

TEST_F(ScenarioRun, ARestartQuitsThenLaunchesAgainOnTheSameStoreAndTimeGoesOn) {
  const Played p = Steps(R"({"press": "TestPanel.btnPlay"}, {"wait": 0.1}, {"restart": true}, {"wait": 0.1},
                            {"read": "TestPanel.tmpTitle"}, {"press": "TestPanel.btnPlay"}, {"dump": "prefs"})",
                         R"("prefs": {"Brain": 3})");
  ASSERT_EQ(p.status, 0) << p.text;
  // Exactly one quit is printed, the restart's; reaching the end of the steps prints none.
  EXPECT_EQ(p.Only("quit")["event"], "quit");  // the first launch was told it quits
  const auto scenes = p.Events("scene");
  ASSERT_EQ(scenes.size(), 2u) << p.text;
  EXPECT_EQ(scenes[1]["name"], "loading");
  // The new launch may report its scene on the same frame as the quit or later, but not before it.
  EXPECT_GT(scenes[1]["frame"].get<int>(), p.Only("quit")["frame"].get<int>() - 1);
  // The press takes two frames and the waits twelve, about 0.23 s in all; a clock set back by the
  // restart would read less than 0.2.
  EXPECT_GT(p.Only("read")["t"].get<double>(), 0.2);
  // The seeded brains are still there, not seeded twice, and the clicks counted on.
  EXPECT_EQ(p.Only("read")["text"], "Brain 3");
  EXPECT_EQ(p.Events("pref").back()["value"], 1) << "a new game counts its own clicks from one";
  // Each launch writes Clicks from its own count, so the store ends with 1 and not 2.
  EXPECT_EQ(p.Only("dump")["values"], json::parse(R"({"Brain":3,"Clicks":1})"));
}

struct BadCase {
  const char* name;
  const char* scenario;
  const char* message;  // part of the error's text
};

TEST_F(ScenarioRun, AWrongScenarioStopsWithOneErrorLineAndStatus2) {
  // The rows go from faults in the file itself to faults met at a step, and steps are numbered
  // from 1 in the messages. Some values fail only on a limit: 5e44 fits a double but no float, 30
  // February has a valid form but is no date, and items[2] is the first index past a list of two.
  const BadCase cases[] = {
      {"malformed", R"({"steps": [)", "malformed"},
      {"not an object", R"([1, 2])", "malformed"},
      {"a number past any double", R"({"steps": [{"wait": 1e400}]})", "number overflow"},
      {"no steps", R"({"seed": 1})", "needs \"steps\""},
      {"unknown key", R"({"steps": [], "speed": 2})", "unknown key \"speed\""},
      {"unknown step", R"({"steps": [{"wait": 1}, {"jump": 1}]})", "step 2: unknown step \"jump\""},
      {"two keys in a step", R"({"steps": [{"wait": 1, "tap": [1, 2]}]})", "step 1"},
      {"unknown step key", R"({"steps": [{"drag": {"from": [1, 2], "to": [3, 4], "speed": 1}}]})", "unknown key \"speed\""},
      {"negative wait", R"({"steps": [{"wait": -1}]})", "step 1 (\"wait\")"},
      {"bad clock", R"({"clock": "2026-02-30T10:00:00", "steps": []})", "clock"},
      {"bad start", R"({"start": "menu", "steps": []})", "start"},
      {"start in no level", R"({"start": {"level": "main"}, "steps": []})", "start.level: a level is MODE/N"},
      {"start in no mode", R"({"start": {"level": "chess/1"}, "steps": []})", "no level mode 'chess'"},
      {"start with no level", R"({"start": {"scene": "game"}, "steps": []})", "unknown key \"scene\""},
      {"bad pref value", R"({"prefs": {"Brain": 1.5}, "steps": []})", "prefs.Brain"},
      {"bad point", R"({"steps": [{"tap": [1]}]})", "[x, y]"},
      {"a point past any float", R"({"steps": [{"tap": [5e44, 960]}]})", "expected finite numbers"},
      {"bad phase", R"({"steps": [{"touch": {"phase": "hover", "at": [1, 2]}}]})", "hover"},
      {"bad key", R"({"steps": [{"key": "home"}]})", "back"},
      {"bad path syntax", R"({"steps": [{"read": "TestPanel..x"}]})", "needs a field name"},
      {"unknown type", R"({"steps": [{"read": "Nothing"}]})", "no component type 'Nothing'"},
      {"no live one", R"({"steps": [{"read": "Button#9"}]})", "only 3 live Button"},
      {"no such field", R"({"steps": [{"press": "TestPanel.btnNope"}]})", "no readable field 'btnNope'"},
      {"empty reference", R"({"steps": [{"press": "TestPanel.btnMissing"}]})", ".btnMissing is empty"},
      {"past the end", R"({"steps": [{"read": "TestPanel.items[2]"}]})", "past the end"},
      {"no object", R"({"steps": [{"tap": "/Canvas/Nope"}]})", "no object at '/Canvas/Nope'"},
      {"member of a value", R"({"steps": [{"read": "TestPanel.clicks.x"}]})", ".x on a value"},
      {"value as a point", R"({"steps": [{"press": "TestPanel.clicks"}]})", "not an object"},
      {"restart false", R"({"steps": [{"restart": false}]})", "restart"},
      {"data_dir is a file", R"({"data_dir": "/dev/null", "steps": []})", "data_dir"},
  };
  for (const auto& c : cases) {
    const Played p = Play(c.scenario);
    EXPECT_EQ(p.status, 2) << c.name << "\n" << p.text;
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(p.lines.empty()) << c.name;
    const json& last = p.lines.back();
    EXPECT_EQ(last["event"], "error") << c.name;
    EXPECT_NE(last["text"].get<std::string>().find(c.message), std::string::npos) << c.name << ": " << last["text"];
    EXPECT_EQ(p.Events("error").size(), 1u) << c.name;
  }
  // The steps before the bad one have run; the ones after it have not.
  const Played partial = Steps(R"({"press": "TestPanel.btnPlay"}, {"read": "/Nope"}, {"press": "TestPanel.btnPlay"})");
  // The first press ran and left its one write; the press after the bad read did not.
  EXPECT_EQ(partial.Events("pref").size(), 1u);
  EXPECT_EQ(partial.lines.back()["event"], "error");
  EXPECT_EQ(Play("").status, 2);
  std::ostringstream missing;
  // Called directly, since Play would create the file. The error is still printed as an event,
  // although no scene was ever loaded.
  EXPECT_EQ(RunScenarioFile((files.path() / "missing.json").string(), setup, missing), 2);
  EXPECT_NE(missing.str().find("\"event\":\"error\""), std::string::npos);
}

// The output format is an interface: this is exactly what one small run prints.
TEST_F(ScenarioRun, GoldenLines) {
  // The wait ends on frame 3 and the press takes frames 4 and 5, so the click is at 5/60 =
  // 0.083333 s. Reads and dumps take no frame, which is why the last two lines share the click's
  // time.
  const Played p = Steps(R"({"wait": 0.05}, {"read": "TestPanel.tmpTitle"}, {"press": "TestPanel.btnPlay"},
                            {"read": "TestPanel.btnPlay"}, {"dump": "prefs"})",
                         R"("prefs": {"Brain": 7})");
  EXPECT_EQ(p.status, 0);
  // Compares the whole text, so the order of events, the order of keys, the rounding to six
  // decimals and the final line break all count. A change to any of them changes what readers of
  // this output receive.
  EXPECT_EQ(p.text,
            R"({"t":0.0,"frame":0,"event":"scene","name":"loading","index":0}
{"t":0.016667,"frame":1,"event":"music","type":"beep","volume":0.5,"action":"play"}
{"t":0.05,"frame":3,"event":"read","path":"TestPanel.tmpTitle","text":"Brain 7"}
{"t":0.083333,"frame":5,"event":"pref","key":"Clicks","value":1}
{"t":0.083333,"frame":5,"event":"sound","type":"beep","volume":0.8}
{"t":0.083333,"frame":5,"event":"log","level":"warning","text":"played 1"}
{"t":0.083333,"frame":5,"event":"analytics","name":"play","params":{"count":1}}
{"t":0.083333,"frame":5,"event":"read","path":"TestPanel.btnPlay","interactable":true,"enabled":true}
{"t":0.083333,"frame":5,"event":"dump","what":"prefs","values":{"Brain":7,"Clicks":1}}
)");
}

}  // namespace
}  // namespace tw::app

/*
 * Turns the text of a scenario into a Scenario and refuses what it does not know. LoadScenario
 * reads the whole file and hands its text to ParseScenario, which parses the JSON, checks the
 * top-level keys and then fills the struct key by key; Step does the same for one entry of the
 * step list. The small readers above them each check one value and are told its place in the
 * scenario, so an error can name it. An absent optional key leaves the struct's default as it is,
 * and the first fault found ends parsing with an exception.
 */
#include "app/scenario/scenario_file.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/workbench/level_address.h"

namespace tw::app {

namespace {

using nlohmann::json;

// The place comes first in the message. A third step written as a drag whose "from" is the number
// 5 reads: step 3 ("drag").from: expected [x, y], got 5. Being noreturn, it lets Path end in a
// catch block without a value to return.
[[noreturn]] void Fail(const std::string& where, const std::string& why) {
  throw ScenarioError(where + ": " + why);
}

// The callers make sure first that j is an object. On an array, items() would give the index
// numbers as keys, and the message would complain of an unknown key "0" instead of the wrong
// shape.
void OnlyKeys(const json& j, const std::string& where, std::initializer_list<const char*> allowed) {
  for (const auto& [key, value] : j.items()) {
    bool known = false;
    for (const char* a : allowed) known = known || key == a;
    if (!known) Fail(where, "unknown key \"" + key + "\"");
  }
}

// Both bounds are allowed values. A caller that must shut one out tests for it afterwards, as
// ParseScenario does for a frame of 0.
double Number(const json& j, const std::string& where, double min, double max) {
  if (!j.is_number()) Fail(where, "expected a number, got " + j.dump());
  const double v = j.get<double>();
  // NaN compares false with both bounds and would slip through the range tests alone, hence the
  // separate test for a finite value.
  if (!std::isfinite(v) || v < min || v > max)
    Fail(where, "expected a number from " + json(min).dump() + " to " + json(max).dump() + ", got " + j.dump());
  return v;
}

bool Bool(const json& j, const std::string& where) {
  if (!j.is_boolean()) Fail(where, "expected true or false, got " + j.dump());
  return j.get<bool>();
}

std::string String(const json& j, const std::string& where) {
  if (!j.is_string()) Fail(where, "expected a string, got " + j.dump());
  return j.get<std::string>();
}

int Int(const json& j, const std::string& where, int min, int max) {
  // The test is on how the number is written: 2.0 is parsed as a floating value and refused,
  // although it is whole.
  if (!j.is_number_integer()) Fail(where, "expected a whole number, got " + j.dump());
  // Read at 64 bits, so that 3000000000 reaches the range test whole and is refused there, instead
  // of being cut down to an int first.
  const auto v = j.get<std::int64_t>();
  if (v < min || v > max)
    Fail(where, "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  return static_cast<int>(v);
}

// Parsing the path at load time means that a badly written one is reported before the game starts.
// Whether it names anything is only known when the runner resolves it.
ScenarioPath Path(const json& j, const std::string& where) {
  const std::string text = String(j, where);
  try {
    return ScenarioPath::Parse(text);
  } catch (const PathError& e) {
    Fail(where, e.what());
  }
}

Vec2 Pair(const json& j, const std::string& where) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
    Fail(where, "expected [x, y], got " + j.dump());
  const double x = j[0].get<double>(), y = j[1].get<double>();
  // A point is kept in floats: a double past their range would turn into infinity there.
  constexpr double kFloatMax = std::numeric_limits<float>::max();
  if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > kFloatMax || std::abs(y) > kFloatMax)
    Fail(where, "expected finite numbers, got " + j.dump());
  return {static_cast<float>(x), static_cast<float>(y)};
}

// The JSON shape picks the kind: a string is a path, an object must hold "world", and anything
// else is taken for reference pixels. A bare number or null therefore gets Pair's "expected [x,
// y]" message.
ScenarioPoint Point(const json& j, const std::string& where) {
  ScenarioPoint p;
  if (j.is_string()) {
    p.kind = ScenarioPoint::Kind::Path;
    p.path = Path(j, where);
  } else if (j.is_object()) {
    OnlyKeys(j, where, {"world"});
    if (!j.contains("world")) Fail(where, "expected {\"world\": [x, y]}");
    p.kind = ScenarioPoint::Kind::World;
    p.xy = Pair(j["world"], where + ".world");
  } else {
    p.kind = ScenarioPoint::Kind::Reference;
    p.xy = Pair(j, where);
  }
  return p;
}

// A missing key gives an empty list, the same as a list written empty, so a scenario without
// expectations needs no special case.
std::vector<std::string> Strings(const json& j, const char* key) {
  std::vector<std::string> out;
  if (!j.contains(key)) return out;
  const json& list = j[key];
  if (!list.is_array()) Fail(key, "expected a list of texts that output lines hold");
  for (std::size_t i = 0; i < list.size(); ++i) {
    out.push_back(String(list[i], std::string(key) + "[" + std::to_string(i) + "]"));
    if (out.back().empty()) Fail(std::string(key) + "[" + std::to_string(i) + "]", "an empty text is held by every line");
  }
  return out;
}

// The key is tested first because operator[] on a const object must not be asked for a missing
// key. The result points into j and holds only as long as j does.
const json& Need(const json& j, const char* key, const std::string& where) {
  if (!j.contains(key)) Fail(where, std::string("needs \"") + key + "\"");
  return j[key];
}

constexpr double kLongest = 24 * 3600;  // no step lasts longer than a day of game time

// The step's one key is its name and the value holds its arguments. Fields that a kind does not
// use keep their defaults, so the runner must look only at those that belong to the kind.
ScenarioStep Step(const json& j, const std::string& where) {
  // With exactly one key assured, begin() below can be followed. Two keys in one object are
  // refused, since a JSON object would not say which step goes first.
  if (!j.is_object() || j.size() != 1) Fail(where, "a step is an object with one key, like {\"wait\": 1}");
  const auto first = j.begin();
  const std::string name = first.key();
  const json& v = first.value();
  ScenarioStep s;
  s.name = name;
  const std::string at = where + " (\"" + name + "\")";
  using K = ScenarioStep::Kind;
  if (name == "press" || name == "read") {
    s.kind = name == "press" ? K::Press : K::Read;
    s.path = Path(v, at);
  } else if (name == "wait") {
    s.kind = K::Wait;
    s.seconds = Number(v, at, 0, kLongest);
  } else if (name == "tap") {
    s.kind = K::Tap;
    s.at = Point(v, at);
  } else if (name == "drag") {
    s.kind = K::Drag;
    if (!v.is_object()) Fail(at, "expected {\"from\": ..., \"to\": ..., \"seconds\": ...}");
    OnlyKeys(v, at, {"from", "to", "seconds"});
    s.at = Point(Need(v, "from", at), at + ".from");
    s.to = Point(Need(v, "to", at), at + ".to");
    s.seconds = v.contains("seconds") ? Number(v["seconds"], at + ".seconds", 0, kLongest) : 0.5;
  } else if (name == "hold") {
    s.kind = K::Hold;
    if (!v.is_object()) Fail(at, "expected {\"at\": ..., \"seconds\": ...}");
    OnlyKeys(v, at, {"at", "seconds"});
    s.at = Point(Need(v, "at", at), at + ".at");
    s.seconds = Number(Need(v, "seconds", at), at + ".seconds", 0, kLongest);
  } else if (name == "touch") {
    s.kind = K::Touch;
    if (!v.is_object()) Fail(at, "expected {\"phase\": ..., \"at\": ..., \"finger\": ...}");
    OnlyKeys(v, at, {"phase", "at", "finger"});
    const std::string phase = String(Need(v, "phase", at), at + ".phase");
    static const std::pair<const char*, TouchPhase> kPhases[] = {
        {"began", TouchPhase::Began}, {"moved", TouchPhase::Moved}, {"stationary", TouchPhase::Stationary},
        {"ended", TouchPhase::Ended}, {"canceled", TouchPhase::Canceled}};
    bool known = false;
    for (const auto& [n, p] : kPhases)
      if (phase == n) {
        s.phase = p;
        known = true;
      }
    if (!known) Fail(at + ".phase", "expected began, moved, stationary, ended or canceled, got \"" + phase + "\"");
    // These are the same three phases for which the runner's Touch asks for a screen point, so the
    // two lists must change together. A stationary or canceled touch has no place of its own, and
    // giving it one is an error.
    const bool placed = s.phase == TouchPhase::Began || s.phase == TouchPhase::Moved || s.phase == TouchPhase::Ended;
    if (placed) s.at = Point(Need(v, "at", at), at + ".at");
    else if (v.contains("at")) Fail(at, "a " + phase + " touch takes no \"at\"");
    s.finger = v.contains("finger") ? Int(v["finger"], at + ".finger", 0, 9) : 0;
  } else if (name == "pinch") {
    s.kind = K::Pinch;
    if (!v.is_object()) Fail(at, "expected {\"at\": ..., \"scale\": ..., \"seconds\": ...}");
    OnlyKeys(v, at, {"at", "scale", "seconds"});
    s.at = Point(Need(v, "at", at), at + ".at");
    // The lower bound keeps the scale above zero, so a pinch can shrink a hundredfold but never to
    // nothing or past it.
    s.scale = static_cast<float>(Number(Need(v, "scale", at), at + ".scale", 0.01, 100));
    s.seconds = v.contains("seconds") ? Number(v["seconds"], at + ".seconds", 0, kLongest) : 0.5;
  } else if (name == "key") {
    s.kind = K::Key;
    // The step stores no key name: the runner presses Escape for a Key step whatever was written.
    // A second key would need a field to carry it.
    if (String(v, at) != "back") Fail(at, "the only key is \"back\", got " + v.dump());
  } else if (name == "online" || name == "pause" || name == "focus") {
    s.kind = name == "online" ? K::Online : name == "pause" ? K::Pause : K::Focus;
    s.flag = Bool(v, at);
  } else if (name == "quit") {
    s.kind = K::Quit;
    // A false value would read as a step that does nothing, so it is refused; the same goes for
    // restart below.
    if (!Bool(v, at)) Fail(at, "only {\"quit\": true} means something");
  } else if (name == "restart") {
    s.kind = K::Restart;
    if (!Bool(v, at)) Fail(at, "only {\"restart\": true} means something");
  } else if (name == "ad") {
    s.kind = K::Ad;
    if (String(v, at) != "close") Fail(at, "the only ad step is \"close\", got " + v.dump());
  } else if (name == "screenshot") {
    // For looking at a level as it is played; the picture is written where the runner stands.
    s.kind = K::Screenshot;
    s.file = String(v, at);
    // The length is tested first, so that size() - 4 cannot wrap below zero. It also refuses a
    // bare ".png": the shortest name that passes is like "a.png". The ending must be in small
    // letters.
    if (s.file.size() < 5 || s.file.substr(s.file.size() - 4) != ".png") Fail(at, "expected a file name ending in .png");
  } else if (name == "dump") {
    s.kind = K::Dump;
    if (String(v, at) != "prefs") Fail(at, "the only thing to dump is \"prefs\", got " + v.dump());
  } else {
    // This uses the plain place without the step's name, since the message names the step itself.
    Fail(where, "unknown step \"" + name + "\"");
  }
  return s;
}

}  // namespace

// The keys are checked before any value is read, so a misspelt key is reported even when a value
// elsewhere is wrong too.
Scenario ParseScenario(const std::string& text) {
  json j;
  try {
    j = json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
  } catch (const json::exception& e) {
    // Syntax faults, and numbers past any double ("1e400"), which the library reports apart.
    throw ScenarioError(std::string("malformed scenario: ") + e.what());
  }
  if (!j.is_object()) throw ScenarioError("malformed scenario: expected an object with \"steps\"");
  OnlyKeys(j, "scenario", {"seed", "frame", "clock", "online", "ads", "prefs", "data_dir", "start", "steps",
                              "expect", "never"});

  Scenario s;
  // The value goes through an int, so the largest seed that can be written is 2147483647, although
  // the field is unsigned.
  if (j.contains("seed"))
    s.seed = static_cast<std::uint32_t>(Int(j["seed"], "seed", 0, std::numeric_limits<int>::max()));
  if (j.contains("frame")) {
    s.frameSeconds = Number(j["frame"], "frame", 0, 1);
    // Number lets its lower bound through, so 0 has to be refused here. The runner divides by this
    // value to turn seconds into frames.
    if (s.frameSeconds <= 0) Fail("frame", "a frame must last some time");
  }
  if (j.contains("clock")) {
    const std::string clock = String(j["clock"], "clock");
    // An empty result here means text that could not be read. If the key is absent, the clock also
    // stays empty, and the runner then starts from the machine's own time.
    s.clock = ParseLocalTime(clock);
    if (!s.clock) Fail("clock", "expected a local date-time like \"2026-12-23T10:00:00\", got \"" + clock + "\"");
  }
  if (j.contains("online")) s.online = Bool(j["online"], "online");
  if (j.contains("ads")) {
    const json& a = j["ads"];
    if (!a.is_object()) Fail("ads", "expected {\"fill\": ..., \"seconds\": ..., \"load\": ...}");
    OnlyKeys(a, "ads", {"fill", "seconds", "load"});
    if (a.contains("fill")) s.ads.fill = Bool(a["fill"], "ads.fill");
    if (a.contains("seconds")) s.ads.videoSeconds = static_cast<float>(Number(a["seconds"], "ads.seconds", 0, 3600));
    if (a.contains("load")) s.ads.loadSeconds = static_cast<float>(Number(a["load"], "ads.load", 0, 3600));
  }
  if (j.contains("prefs")) {
    const json& p = j["prefs"];
    if (!p.is_object()) Fail("prefs", "expected an object of keys and values");
    for (const auto& [key, value] : p.items()) {
      const std::string where = "prefs." + key;
      if (key.empty()) Fail("prefs", "a key cannot be empty");
      // A value is either text or a whole number, so true and 1.5 are refused. Whole numbers are
      // held in 64 bits but kept to the range of int, because the runner's Seed casts them to int
      // when it stores them.
      if (value.is_string()) s.prefs.emplace_back(key, value.get<std::string>());
      else if (value.is_number_integer())
        s.prefs.emplace_back(key, static_cast<std::int64_t>(
                                      Int(value, where, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
      else Fail(where, "expected a whole number or a string, got " + value.dump());
    }
  }
  if (j.contains("data_dir")) {
    s.dataDir = String(j["data_dir"], "data_dir");
    // In the struct an empty folder name stands for a temporary store, so an empty one written out
    // is refused rather than taken for an absent key.
    if (s.dataDir.empty()) Fail("data_dir", "expected a folder");
  }
  if (j.contains("start")) {
    const json& st = j["start"];
    if (st.is_object()) {
      // {"level": "main/7"}: straight into a level, as `--level` opens it.
      OnlyKeys(st, "start", {"level"});
      if (!st.contains("level")) Fail("start", "expected \"loading\", \"game\" or {\"level\": \"MODE/N\"}");
      s.startLevel = String(st["level"], "start.level");
      std::string why;
      // The address is parsed only to check it. The text itself is kept, and the runner passes it
      // to the setup's openLevel.
      if (!ParseLevelAddress(s.startLevel, why)) Fail("start.level", why);
      // A level lives in the game scene, so the scenario has no separate way to pick the scene
      // here.
      s.startScene = 1;
    } else {
      const std::string start = String(st, "start");
      if (start == "loading") s.startScene = 0;
      else if (start == "game") s.startScene = 1;
      else Fail("start", "expected \"loading\", \"game\" or {\"level\": \"MODE/N\"}, got \"" + start + "\"");
    }
  }
  // The key must be there, but its list may be empty: such a run launches the game and plays no
  // steps of its own. The test also comes before operator[], which would add a null entry to this
  // non-const object.
  if (!j.contains("steps")) Fail("scenario", "needs \"steps\"");
  if (!j["steps"].is_array()) Fail("steps", "expected a list of steps");
  for (std::size_t i = 0; i < j["steps"].size(); ++i)
    s.steps.push_back(Step(j["steps"][i], "step " + std::to_string(i + 1)));
  s.expect = Strings(j, "expect");
  s.never = Strings(j, "never");
  return s;
}

// An empty file passes through here as empty text and is then reported by ParseScenario as
// malformed, not as unreadable.
Scenario LoadScenario(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ScenarioError("cannot read the scenario '" + file + "'");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw ScenarioError("cannot read the scenario '" + file + "'");
  return ParseScenario(text.str());
}

}  // namespace tw::app

#pragma once
// A scenario file: how to set up a headless run and the steps to play in it. JSON with
// comments; every key is checked, and an unknown one is an error rather than ignored.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/scenario/scenario_path.h"
#include "platform/ads/ad_settings.h"
#include "platform/input/touch.h"
#include "platform/math/vec.h"
#include "platform/os/clock.h"
#include "platform/prefs/prefs_store.h"

namespace tw::app {

/// A malformed file, an unknown step or key, or a bad value.
class ScenarioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Where a finger goes: reference pixels of a 1080 x 1920 portrait screen with the origin
/// top left, a world point seen by the main camera, or the centre of a named object.
struct ScenarioPoint {
  enum class Kind { Reference, World, Path } kind = Kind::Reference;
  Vec2 xy;
  std::optional<ScenarioPath> path;
};

struct ScenarioStep {
  enum class Kind { Press, Wait, Tap, Drag, Hold, Touch, Pinch, Key, Online, Ad, Pause, Focus, Quit, Restart, Read, Dump, Screenshot };
  Kind kind = Kind::Wait;
  std::string name;  // as written: "press", "wait", ...
  std::optional<ScenarioPath> path;  // press, read
  ScenarioPoint at;                  // tap, hold, touch, pinch; drag's start
  ScenarioPoint to;                  // drag's end
  double seconds = 0;                // wait, drag, hold, pinch
  std::string file;                  // screenshot: the PNG to write
  float scale = 1;                   // pinch
  int finger = 0;                    // touch
  TouchPhase phase = TouchPhase::Began;
  bool flag = false;                 // online, pause, focus
};

struct Scenario {
  std::uint32_t seed = 1;
  double frameSeconds = 1.0 / 60.0;
  std::optional<LocalTime> clock;
  bool online = true;
  AdSettings ads;
  std::vector<std::pair<std::string, PrefsValue>> prefs;
  std::string dataDir;  // empty: a fresh store in a temporary folder
  int startScene = 0;   // build index: 0 "loading", 1 "game"
  std::string startLevel;  // "main/7": the first launch opens this level in the game scene
  std::vector<ScenarioStep> steps;
  /// Fragments the output lines must hold, in this order, and fragments none may hold.
  std::vector<std::string> expect, never;
};

/// Throws ScenarioError naming the key or the step (counted from 1) that is wrong.
Scenario ParseScenario(const std::string& text);
/// Reads and parses a file; a file that cannot be read is a ScenarioError too.
Scenario LoadScenario(const std::string& file);

}  // namespace tw::app

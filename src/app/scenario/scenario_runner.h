#pragma once
// The headless scenario runner: sets a run up as the scenario says, plays its steps frame by
// frame through the real input path, and writes every observable event as a JSON line.
#include <filesystem>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/scenario/scenario_file.h"  // also declares Engine and ComponentRegistry

namespace tw::app {

/// Exit statuses: the steps ran to their end (or the game quit), the game failed, the
/// scenario is wrong (malformed, an unknown step or key, a bad value, a path to nothing).
enum ScenarioStatus { kScenarioDone = 0, kScenarioGameFailed = 1, kScenarioInvalid = 2 };

struct ScenarioSetup {
  /// The types that paths name; null means the default registry.
  const ComponentRegistry* registry = nullptr;
  /// Fills the engine's build list: index 0 is "loading", 1 is "game".
  std::function<void(Engine&)> addScenes;
  /// Wires the game up once the device and the store are set and before the first scene
  /// loads; null runs the bare engine (the runner's own tests).
  std::function<void(Engine&)> startUp;
  /// Opens a level ("main/7") as `--level` does, once the game scene has loaded; throws
  /// ScenarioError for a level that is not in the catalogue. Null: the scenario cannot start in a level.
  std::function<void(Engine&, const std::string&)> openLevel;
  /// The game reports its own sounds and music by their names (through the event taps),
  /// so the audio device's record is not printed a second time.
  bool gameReportsSound = false;
  /// Values the command line gives the store on the first launch, before the scenario's own
  /// prefs, which win: a scenario that sets a key itself keeps its value.
  std::vector<std::pair<std::string, PrefsValue>> presetPrefs;
  /// Where a fresh store's temporary folder goes; empty means the system's temp folder.
  std::filesystem::path tempRoot;

  // A run that makes its steps up as it goes (the monkey) plays them through these.
  /// Asked for one more step whenever the last is done, after the scenario's own steps;
  /// nothing ends the run.
  std::function<std::optional<ScenarioStep>(Engine&)> nextStep;
  /// Asked after every frame; a text is a broken invariant: it is printed as an error line
  /// and the run ends as a game failure.
  std::function<std::optional<std::string>(Engine&, PrefsStore&)> checkFrame;
  /// Called on every launch once the scenario's values are seeded, before the game starts.
  std::function<void(PrefsStore&, bool first)> onLaunch;
  /// Sees every output line as it is written.
  std::function<void(std::string_view line)> onLine;
  /// The run ends, as done, once this many frames have passed (0: no limit).
  std::int64_t frameLimit = 0;
};

/// Plays a parsed scenario; returns a ScenarioStatus.
int RunScenario(const Scenario& scenario, const ScenarioSetup& setup, std::ostream& out);
/// Loads and plays a file; a file that cannot be read or parsed gives one error line and 2.
int RunScenarioFile(const std::string& file, const ScenarioSetup& setup, std::ostream& out);

}  // namespace tw::app

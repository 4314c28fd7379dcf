#pragma once
// `trickywits --level MODE/N [--watch]`: the checks before anything opens, and the wiring of
// an engine that starts in that level, shared by the window, headless runs and the sheets.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "app/temp_folder.h"
#include "app/workbench/level_address.h"

namespace tw {
class Engine;
}

namespace tw::app {

/// Lifetime: lives as long as the engine it set up; holds the temporary store, if any.
struct LevelRun {
  LevelAddress level;
  std::unique_ptr<TempFolder> store;  // null with --data-dir
  std::string dataDir;
};

/// The level `text` names ("main/7") if the catalogue has it. Otherwise nothing, with one line
/// in `error` (what exists, or the catalogue's own error) and `exitCode` 2 for a level or mode
/// that does not exist, 1 for a catalogue that does not load.
std::optional<LevelAddress> FindLevel(const std::string& text, std::string& error, int& exitCode);

/// Parses `text` and looks it up in the catalogue. An unknown mode or a level that is not
/// in the catalogue prints one line naming what exists and gives 2; a broken catalogue
/// prints its error and gives 1. Otherwise a run with a temporary store (unless `dataDir`).
std::optional<LevelRun> PrepareLevelRun(const std::string& text, const std::string& dataDir, int& exitCode);

/// The number the game stores under "CurrentLanguage" for EN, IDN, INDIA or BRA.
std::optional<int> LanguageNumber(std::string_view name);

/// Wires `engine` (its subsystems connected, its window or device set) to start in the
/// level: the store, the language, the game's start-up, its scenes, the opener and, with
/// `watch`, the watch. `headless`: no window, so reminders are reported, not delivered.
/// Returns the scene to load; empty when it is not in the build list (the message printed).
std::string StartInLevel(Engine& engine, const LevelRun& run, const Options& options, bool headless);

/// Whether the level is on screen with the in-game cover gone: the moment a player sees it.
bool LevelShown();
/// Runs frames of 1/60 s until LevelShown, at most `limit`; false when it never showed.
bool RunUntilLevelShown(Engine& engine, int limit = 600);

}  // namespace tw::app

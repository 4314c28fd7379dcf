/*
 * Takes a level from its name on the command line to the moment it is visible. PrepareLevelRun
 * checks the name against the catalogue and picks the data folder, StartInLevel wires an engine
 * and returns the scene, the caller loads that scene, and RunUntilLevelShown steps frames until
 * the level can be seen.
 */
#include "app/workbench/level_run.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "app/front_end.h"
#include "app/start_up.h"
#include "app/workbench/catalogue_file.h"
#include "app/workbench/level_watch.h"
#include "app/workbench/open_level.h"
#include "game_core/data_key.h"
#include "game_core/level_item.h"
#include "game_core/level_manager.h"
#include "localisation/country_code.h"
#include "platform/content/content_error.h"
#include "platform/content/content_path.h"
#include "platform/content/template_library.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/image.h"
#include "screens/screen_game.h"
#include "screens/screen_manager.h"

namespace tw::app {

std::optional<LevelAddress> FindLevel(const std::string& text, std::string& error, int& exitCode) {
  const auto level = ParseLevelAddress(text, error);
  // Set before anything is known to fail and left at 2 on success, so callers may read it only
  // when nothing is returned.
  exitCode = 2;
  if (!level) return std::nullopt;
  try {
    TemplateLibrary library(ContentRoot());
    const CatalogueFile catalogue = ReadCatalogue(library);
    if (catalogue.Has(*level)) return level;
    error = level->text() + " is not in the catalogue; " + catalogue.Describe();
  } catch (const ContentError& e) {
    error = e.what();
    exitCode = 1;
  }
  return std::nullopt;
}

std::optional<LevelRun> PrepareLevelRun(const std::string& text, const std::string& dataDir, int& exitCode) {
  std::string error;
  const auto level = FindLevel(text, error, exitCode);
  if (!level) {
    std::fprintf(stderr, "trickywits: %s\n", error.c_str());
    return std::nullopt;
  }
  LevelRun run{*level, nullptr, dataDir};
  // Without a given folder the run owns a temporary one; otherwise store stays null and the game
  // uses the caller's folder.
  if (dataDir.empty()) {
    run.store = std::make_unique<TempFolder>(std::filesystem::path(), "tw-level");
    run.dataDir = run.store->path().string();
  }
  return run;
}

std::optional<int> LanguageNumber(std::string_view name) {
  for (CountryCode code : kAllCountryCodes)
    if (CountryCodeName(code) == name) return static_cast<int>(code);
  return std::nullopt;
}

std::string StartInLevel(Engine& engine, const LevelRun& run, const Options& options, bool headless) {
  // Comes first: the language below is written into the store in this folder, and start-up follows
  // with both in place.
  Prefs::Of(engine).SetDataDir(run.dataDir);
  // A name that matches no country code leaves the stored language as it is.
  if (const auto language = LanguageNumber(options.lang))
    Prefs::Of(engine).store().SetInt(DataKey::CurrentLanguage, *language);
  // The workbench is for whoever makes levels: the log stays on, so a rebuild says so.
  StartUp(engine, {.keepLog = true, .headless = headless, .fromNotification = options.fromNotification});
  RegisterScenes(engine);
  const std::string scene = SceneOf(run.level);
  const auto& scenes = engine.buildScenes();
  // The scene list is filled by RegisterScenes just above, so this check cannot move before it.
  if (std::none_of(scenes.begin(), scenes.end(), [&](const auto& s) { return s.name == scene; })) {
    std::fprintf(stderr, "trickywits: %s plays in the scene '%s', which the game does not have yet\n",
                 run.level.text().c_str(), scene.c_str());
    return {};
  }
  if (options.watch) {
    try {
      // Throws for a mode without a game mode, such as dogrescue; that becomes a printed line and
      // an empty scene name.
      WatchLevel(engine, run.level);
    } catch (const std::invalid_argument& e) {
      std::fprintf(stderr, "trickywits: %s\n", e.what());
      return {};
    }
  }
  // Set up before the caller loads the returned scene, so the opener is already in place when it
  // starts.
  OpenLevelWhenReady(engine, run.level);
  return scene;
}

bool LevelShown() {
  const LevelManager* levels = LevelManager::Instance();
  // The level item must exist first, since a cover that is absent also counts as gone below.
  if (!levels || !levels->levelItem.get()) return false;
  const ScreenManager* screens = ScreenManager::Instance();
  const ScreenGame* game = screens ? screens->GetScreen<ScreenGame>() : nullptr;
  const Image* cover = game ? game->imgCover.get() : nullptr;
  return !cover || !cover->gameObject()->activeSelf();
}

// Checks before each frame, so a level already visible costs none. The default limit of 600 frames
// is ten seconds of game time.
bool RunUntilLevelShown(Engine& engine, int limit) {
  for (int i = 0; i < limit && !engine.quitRequested(); ++i) {
    if (LevelShown()) return true;
    engine.Frame(1.0f / 60.0f);
  }
  // The last permitted frame may be the one that reveals the level, so it is checked once more.
  return LevelShown();
}

}  // namespace tw::app

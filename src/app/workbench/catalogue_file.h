#pragma once
// The level catalogue, read from the template the game scene places, without building the
// scene: which levels exist, and each one's template, tip and congratulation.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/workbench/level_address.h"
#include "game_core/congrats_config.h"
#include "game_core/level_config.h"
#include "game_core/tips_config.h"

namespace tw {
class TemplateLibrary;
}

namespace tw::app {

/// The catalogue template, which the game scene places below its service object.
inline constexpr const char* kCatalogueFile = "templates/level_catalogue.json";

/// Lifetime: a value; its templates and sprites live as long as it does.
struct CatalogueFile {
  std::unique_ptr<LevelConfig> levels;
  std::unique_ptr<TipsConfig> tips;
  std::unique_ptr<CongratsConfig> congrats;
  /// The content folder the dog-rescue levels are looked for in.
  std::filesystem::path root;

  /// The level numbers of `mode` that exist, ascending: the catalogue's entries, or for dog
  /// rescue the level files present.
  std::vector<int> Levels(const LevelMode& mode) const;
  bool Has(const LevelAddress& level) const;
  /// One line naming what exists: "main has 1-2; save, erase and dogrescue have none".
  std::string Describe() const;
};

/// Parses kCatalogueFile through `library` (a fresh one reads every file again) and takes
/// its configuration assets. Throws ContentError; a scene without a LevelConfig is one too.
CatalogueFile ReadCatalogue(TemplateLibrary& library);

/// The catalogue entries of one mode's list, for code that edits them in place.
std::vector<LevelConfigData>& LevelList(LevelConfig& config, GameMode mode);
std::vector<TipConfigData>& TipList(TipsConfig& config, GameMode mode);
std::vector<CongratConfigData>& CongratList(CongratsConfig& config, GameMode mode);

}  // namespace tw::app

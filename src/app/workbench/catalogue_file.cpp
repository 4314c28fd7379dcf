/*
 * Reads the level, tip and congratulation lists out of one template and answers which levels
 * exist. ReadCatalogue parses the template and takes its three components; Levels then works out a
 * mode's numbers, and both Has and Describe build on it. Nothing is cached, so each call sees
 * edits made through the list accessors and level files added or removed since.
 */
#include "app/workbench/catalogue_file.h"

#include <algorithm>
#include <system_error>

#include <fmt/format.h>

#include "game_core/catalogue_lookup.h"
#include "platform/content/component_registry.h"
#include "platform/content/content_error.h"
#include "platform/content/content_path.h"
#include "platform/content/template.h"
#include "platform/content/template_library.h"

namespace tw::app {

namespace {

// The first component of type T in the parsed file, made on its own with its fields set.
// Configuration assets hold values, templates and sprites, never references to objects,
// so they need no instance of the scene around them.
template <class T>
std::unique_ptr<T> TakeComponent(const Template& scene) {
  // The type must match exactly: a component of a class derived from T is passed over, as is one
  // without a type.
  for (const TemplateComponent& c : scene.components()) {
    if (!c.type || c.type->type() != typeid(T)) continue;
    std::unique_ptr<Component> made = c.type->Create();
    const InstanceLinks none;
    for (const TemplateField& f : c.fields) f.apply(*made, none);
    // The exact match above is what makes this downcast valid.
    return std::unique_ptr<T>(static_cast<T*>(made.release()));
  }
  return nullptr;
}

// Folds runs of consecutive numbers: 1, 2, 3, 7 gives "1-3, 7", as j stops at the 3 and the next
// run starts at the 7. Expects ascending input without duplicates.
std::string Ranges(const std::vector<int>& numbers) {
  std::string out;
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    if (!out.empty()) out += ", ";
    out += j == i ? fmt::format("{}", numbers[i]) : fmt::format("{}-{}", numbers[i], numbers[j]);
    i = j + 1;
  }
  return out;
}

// Three names give "a, b and c", one stands alone, and none gives an empty text.
std::string JoinNames(const std::vector<std::string_view>& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
    out += names[i];
  }
  return out;
}

}  // namespace

// Main leaves the switch by `break` and shares the final return, so the function has a result for
// any value.
std::vector<LevelConfigData>& LevelList(LevelConfig& config, GameMode mode) {
  switch (mode) {
    case GameMode::save: return config.sg_configList;
    case GameMode::erase: return config.erase_configList;
    case GameMode::main: break;
  }
  return config.configList;
}

std::vector<TipConfigData>& TipList(TipsConfig& config, GameMode mode) {
  switch (mode) {
    case GameMode::save: return config.saveTipsList;
    case GameMode::erase: return config.eraseTipsList;
    case GameMode::main: break;
  }
  return config.tipsConfigList;
}

std::vector<CongratConfigData>& CongratList(CongratsConfig& config, GameMode mode) {
  switch (mode) {
    case GameMode::save: return config.saveCongratConfigDatas;
    case GameMode::erase: return config.eraseCongratConfigDatas;
    case GameMode::main: break;
  }
  return config.congratConfigDatas;
}

CatalogueFile ReadCatalogue(TemplateLibrary& library) {
  const TemplateHandle scene = library.Load(kCatalogueFile);
  CatalogueFile file;
  file.root = library.root();
  file.levels = TakeComponent<LevelConfig>(*scene.get());
  file.tips = TakeComponent<TipsConfig>(*scene.get());
  file.congrats = TakeComponent<CongratsConfig>(*scene.get());
  // Levels dereferences this list unchecked, so its absence is an error; missing tips or
  // congratulations just become empty lists.
  if (!file.levels) throw ContentError({.file = kCatalogueFile}, "the catalogue has no LevelConfig, so no level exists");
  if (!file.tips) file.tips = std::make_unique<TipsConfig>();
  if (!file.congrats) file.congrats = std::make_unique<CongratsConfig>();
  return file;
}

std::vector<int> CatalogueFile::Levels(const LevelMode& mode) const {
  std::vector<int> numbers;
  if (mode.gameMode) {
    // As the game looks a level up: the first entry of a number is the one it plays.
    const std::vector<LevelConfigData>& list = LevelList(*levels, *mode.gameMode);
    // If two entries share number 4 and the first has no levelItem, 4 is left out: the second is
    // not the entry the lookup finds.
    for (const LevelConfigData& e : list)
      if (e.level >= 1 && FindByLevel(list, e.level) == &e && e.levelItem) numbers.push_back(e.level);
  } else {
    for (int n = 1; n <= mode.plannedLevels; ++n) {
      std::error_code ec;
      // With an error code, a path that cannot be examined counts as absent instead of throwing.
      if (std::filesystem::is_regular_file(ResolveContentPath(root, DogRescueLevelPath(n)), ec)) numbers.push_back(n);
    }
  }
  // The order matters to `unique` below, to the binary search in Has and to Ranges.
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

// `level.mode` must not be null.
bool CatalogueFile::Has(const LevelAddress& level) const {
  const std::vector<int> numbers = Levels(*level.mode);
  return std::binary_search(numbers.begin(), numbers.end(), level.number);
}

std::string CatalogueFile::Describe() const {
  std::vector<std::string> made;
  std::vector<std::string_view> empty;
  for (const LevelMode& mode : LevelModes()) {
    const std::vector<int> numbers = Levels(mode);
    if (numbers.empty()) empty.push_back(mode.name);
    else made.push_back(fmt::format("{} has {}", mode.name, Ranges(numbers)));
  }
  std::string out;
  for (const std::string& m : made) out += (out.empty() ? "" : "; ") + m;
  // Modes without levels come last in one shared clause; if no mode has levels, that clause is the
  // whole text.
  if (!empty.empty())
    out += (out.empty() ? "" : "; ") + JoinNames(empty) + (empty.size() == 1 ? " has none" : " have none");
  return out;
}

}  // namespace tw::app

/*
 * Supplies level templates from a bundle folder across several frames and keeps the following
 * level ready in a cache. LoadLevel either takes the cached template or starts a load, and in both
 * cases then asks for the next level. The required load and the load ahead both pass through ILoad
 * and share dataAssetLoad as its result, so each copies the handle out once ILoad ends.
 */
#include "game_core/bundled_object_loader.h"

#include <filesystem>

#include "game_core/data_game.h"
#include "game_core/data_manager.h"
#include "game_core/level_bundle_config.h"
#include "game_core/level_config.h"
#include "game_core/level_identify.h"
#include "platform/content/content_error.h"
#include "platform/content/content_path.h"
#include "platform/content/template.h"
#include "platform/content/template_library.h"
#include "platform/log/log.h"

namespace tw {

BundledObjectLoader::BundledObjectLoader() = default;
BundledObjectLoader::~BundledObjectLoader() = default;

void BundledObjectLoader::LoadLevel(GameMode gameMode, int level) {
  isLoadDone = false;
  // A load still running from an earlier call would otherwise write its own result into
  // dataAssetLoad and itemRequire. Until isLoadDone is set again, itemRequire may still hold the
  // previous level.
  StopAllTasks();
  if (itemCache && CacheFits(gameMode, level)) {
    itemRequire = itemCache;
    isLoadDone = true;
    CacheLevel(gameMode, level + 1);
    return;
  }
  StartTask(ILoadRequired(gameMode, level));
}

void BundledObjectLoader::CacheLevel(GameMode gameMode, int level) {
  DataGame* data = DataManager::Instance() ? DataManager::Instance()->GetData<DataGame>() : nullptr;
  if (!data) return;
  int max = 0;
  switch (gameMode) {
    case GameMode::main: max = data->maxMainLevel; break;
    case GameMode::save: max = data->maxSgLevel; break;
    case GameMode::erase: max = data->maxEraseLevel; break;
    default: return;
  }
  // With a maximum of 40, playing level 40 asks for 41, which starts nothing and leaves the cache
  // as it was.
  if (level <= max) StartTask(ICache(gameMode, level));
}

Task BundledObjectLoader::ILoadRequired(GameMode gameMode, int level) {
  co_await ILoad(NameOf(gameMode, level));
  // A template without a LevelItem on its root is no level: it arrived, but nothing in it
  // can be played, so the answer is no template.
  itemRequire = dataAssetLoad && HasLevelItemOnRoot(*dataAssetLoad.get()) ? dataAssetLoad : TemplateHandle{};
  // itemRequire already has its own handle here, so the load ahead may reuse dataAssetLoad.
  if (dataAssetLoad) CacheLevel(gameMode, level + 1);
  isLoadDone = true;
}

Task BundledObjectLoader::ICache(GameMode gameMode, int level) {
  co_await ILoad(NameOf(gameMode, level));
  if (dataAssetLoad && HasLevelItemOnRoot(*dataAssetLoad.get())) {
    // The mode and level are recorded together with the template because CacheFits compares them;
    // a failed load keeps the previous cache and its numbers.
    itemCache = dataAssetLoad;
    cacheMode_ = gameMode;
    cacheLevel_ = level;
  }
}

Task BundledObjectLoader::ILoad(std::string name) {
  log::Error("ILoad:{}", name);
  std::filesystem::path bundle;
  try {
    // A path that does not resolve leaves bundle empty, which the check after the wait reports as
    // a failed load.
    bundle = ResolveContentPath(ContentRoot(), bundleName);
  } catch (const ContentError&) {
  }
  co_await NextFrame{};
  if (bundle.empty() || !std::filesystem::is_directory(bundle)) {
    log::Error("brain Failed to load AssetBundle!");
    dataAssetLoad = {};
    co_return;
  }
  TemplateLibrary library(bundle);
  co_await NextFrame{};
  try {
    // NameOf gives an empty name when there is no configuration; that yields an empty handle
    // instead of a lookup of ".json".
    dataAssetLoad = name.empty() ? TemplateHandle{} : library.Load(name + ".json");
  } catch (const ContentError& e) {
    log::Error("{}", e.what());
    dataAssetLoad = {};
  }
  log::Error("done ILoad:{}", name);
}

// Needs a filled itemCache, which LoadLevel tests first. Object 0 is the template's root, so a
// LevelIdentify deeper in the template does not count.
bool BundledObjectLoader::CacheFits(GameMode gameMode, int level) const {
  const Template* t = itemCache.get();
  for (const TemplateComponent& c : t->components())
    if (c.object == 0 && c.type && c.type->type() == typeid(LevelIdentify))
      return cacheMode_ == gameMode && cacheLevel_ == level;
  return true;
}

std::string BundledObjectLoader::NameOf(GameMode gameMode, int level) const {
  DataManager* dm = DataManager::Instance();
  const LevelBundleConfig* config = dm ? dm->GetDataConfig<LevelBundleConfig>() : nullptr;
  return config ? config->GetLevelName(gameMode, level) : std::string{};
}

}  // namespace tw

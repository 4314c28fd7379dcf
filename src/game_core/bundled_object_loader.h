#pragma once
// BundledObjectLoader: level templates by name from the level bundle, with the next level
// loaded ahead of time. The level lifecycle takes its templates from LevelConfig instead.
#include <memory>
#include <string>

#include "game_core/game_mode.h"
#include "platform/content/template_handle.h"
#include "platform/core/component.h"
#include "platform/tasks/task.h"

namespace tw {

class TemplateLibrary;

/// Lifetime: a component of the game scene. The bundle is a folder of template files
/// ("<levelName>.json") under the content root, named by bundleName.
class BundledObjectLoader : public Component {
 public:
  static constexpr const char* ClassName = "BundledObjectLoader";
  BundledObjectLoader();
  ~BundledObjectLoader() override;

  /// Not read.
  std::string assetName = "BundledSpriteObject";
  std::string bundleName = "levelBundle";
  bool isLoadDone = false;
  TemplateHandle dataAssetLoad;
  TemplateHandle itemCache;
  TemplateHandle itemRequire;

  /// Makes the level's template available in itemRequire, then sets isLoadDone.
  void LoadLevel(GameMode gameMode, int level);
  /// Loads the template of `level` ahead of time, if it is within the mode's maximum.
  void CacheLevel(GameMode gameMode, int level);
  std::string_view TypeName() const override { return ClassName; }

 private:
  Task ILoadRequired(GameMode gameMode, int level);
  Task ICache(GameMode gameMode, int level);
  /// Loads one template by name into dataAssetLoad.
  Task ILoad(std::string name);
  // Whether the cached template was made for this mode and level: a template whose root
  // names its level (LevelIdentify) must match; one that does not fits any level.
  bool CacheFits(GameMode gameMode, int level) const;
  std::string NameOf(GameMode gameMode, int level) const;

  GameMode cacheMode_ = GameMode::main;
  int cacheLevel_ = 0;
};

}  // namespace tw

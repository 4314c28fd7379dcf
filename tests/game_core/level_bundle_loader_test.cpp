// The bundle loader: level templates by name from the level bundle folder, with the level
// after the one asked for kept ready, on real template files.
#include <gtest/gtest.h>

#include "game_core/bundled_object_loader.h"
#include "game_core/level_bundle_config.h"
#include "game_core/level_components.h"
#include "support/level_fixture.h"
#include "platform/content/component_registry.h"
#include "platform/content/content_path.h"
#include "platform/content/template.h"
#include "platform/platform_setup.h"

namespace tw {
namespace {

using test::WriteFile;

/// A level file whose root names its level with a LevelIdentify.
std::string IdentifiedLevel(const std::string& name, int level) {
  return R"({"name": ")" + name + R"(", "components": [{"type": "LevelItem", "isUiGame": true},)" +
         R"( {"type": "LevelIdentify", "level": )" + std::to_string(level) + R"(, "gameMode": "main"}]})";
}

// Boots a run whose content root is a temporary folder, then adds a catalogue of four named levels
// and a loader. The catalogue only names bundles; each test writes the files it wants with Bundle,
// so a listed name may have no file behind it.
class BundleLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPlatformComponents(ComponentRegistry::Default());
    RegisterLevelComponents(ComponentRegistry::Default());
    SetContentRoot(dir.path() / "content");
    run.Boot();
    Engine& e = run.engine;
    // The batch keeps the config, its level list and the manager's reference to it together, so
    // they are all in place when the new components start.
    e.BeginBatch();
    GameObject* services = run.manager->gameObject();
    config = services->AddComponent<LevelBundleConfig>();
    // The numbers jump from 3 to 40, which makes 40 the last level and 41 a number that is not
    // listed.
    config->configList = {{1, "first"}, {2, "second"}, {3, "third"}, {40, "last"}};
    run.manager->dataConfigList = {config};
    loader = e.CreateObject("Loader")->AddComponent<BundledObjectLoader>();
    e.EndBatch();
    Frames(1);
  }
  // The content root is set through a free function and not held by the fixture, so it is reset
  // here to keep it out of the next test.
  void TearDown() override { SetContentRoot({}); }

  void Bundle(const std::string& name, const std::string& text) {
    WriteFile(dir.path() / "content/levelBundle" / (name + ".json"), text);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) run.engine.Frame(1.0f / 60);
  }
  /// Runs frames until the loader has answered (at most a second of them).
  void WaitLoaded() {
    for (int i = 0; i < 60 && !loader->isLoadDone; ++i) Frames(1);
  }
  // An empty handle reads as "(none)", so a failed comparison prints a name instead of
  // dereferencing nothing.
  static std::string Root(const TemplateHandle& t) { return t ? t->objects().front().name : "(none)"; }

  // Must stay declared before run: members are initialised in order, and run takes its prefs
  // folder from dir.
  test::TempDir dir;
  test::GameRun run{dir.path() / "prefs"};
  LevelBundleConfig* config = nullptr;
  BundledObjectLoader* loader = nullptr;
};

TEST_F(BundleLoaderTest, LoadsTheLevelAskedForAndKeepsTheNextOneReady) {
  Bundle("first", test::TinyLevel("First"));
  Bundle("second", test::TinyLevel("Second"));
  Bundle("third", test::TinyLevel("Third"));
  log::Capture capture;

  loader->LoadLevel(GameMode::main, 1);
  EXPECT_FALSE(loader->isLoadDone) << "the bundle is read on later frames";
  WaitLoaded();
  ASSERT_TRUE(loader->isLoadDone);
  EXPECT_EQ(Root(loader->itemRequire), "First");
  EXPECT_TRUE(capture.Contains("ILoad:first"));
  EXPECT_TRUE(capture.Contains("done ILoad:first"));
  // The following level is fetched only after the requested one has been answered, so it needs
  // some frames of its own.
  Frames(5);
  EXPECT_EQ(Root(loader->itemCache), "Second");

  // The cached template serves at once, and the one after it is fetched in turn.
  loader->LoadLevel(GameMode::main, 2);
  // No frame has run since LoadLevel, so the answer can only have come from the cache.
  EXPECT_TRUE(loader->isLoadDone);
  EXPECT_EQ(Root(loader->itemRequire), "Second");
  Frames(5);
  EXPECT_EQ(Root(loader->itemCache), "Third");
}

TEST_F(BundleLoaderTest, ACachedTemplateThatNamesAnotherLevelIsNotServed) {
  // The files carry a LevelIdentify because a plain LevelItem accepts any level in CheckLevel and
  // could not tell that it is the wrong one.
  Bundle("first", IdentifiedLevel("First", 1));
  Bundle("second", IdentifiedLevel("Second", 2));
  Bundle("third", IdentifiedLevel("Third", 3));
  loader->LoadLevel(GameMode::main, 1);
  WaitLoaded();
  Frames(5);
  // The rest means something only if level 2 really is waiting in the cache when level 3 is asked
  // for.
  ASSERT_EQ(Root(loader->itemCache), "Second");

  loader->LoadLevel(GameMode::main, 3);
  EXPECT_FALSE(loader->isLoadDone) << "level 2's template is no answer for level 3";
  WaitLoaded();
  EXPECT_EQ(Root(loader->itemRequire), "Third");
}

TEST_F(BundleLoaderTest, MissingBundleNameOrLevelAnswersWithNoTemplate) {
  struct Case {
    const char* what;
    GameMode mode;
    int level;
    bool bundle;
    const char* logged;
  };
  const Case cases[] = {
      {"no bundle folder", GameMode::main, 1, false, "brain Failed to load AssetBundle!"},
      {"a level the list lacks", GameMode::main, 7, true, "miss level:7"},
      {"a name with no file", GameMode::main, 3, true, "done ILoad:third"},
      {"the erase mode, which has no list", GameMode::erase, 1, true, "ILoad:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The folder is emptied for each case, so the first one really runs without it and no file
    // carries over.
    std::filesystem::remove_all(dir.path() / "content/levelBundle");
    if (c.bundle) Bundle("first", test::TinyLevel("First"));
    log::Capture capture;
    loader->LoadLevel(c.mode, c.level);
    WaitLoaded();
    // A failed load must still set isLoadDone, or a caller waiting on it would never go on. The
    // missing template is told by the empty itemRequire.
    EXPECT_TRUE(loader->isLoadDone);
    EXPECT_FALSE(loader->itemRequire);
    EXPECT_TRUE(capture.Contains(c.logged));
  }
}

TEST_F(BundleLoaderTest, ATemplateWithoutALevelItemIsNoLevelButTheNextIsStillFetched) {
  Bundle("first", R"({"name": "Decor", "components": [{"type": "Image"}]})");
  Bundle("second", R"({"name": "Decor2", "components": [{"type": "Image"}]})");
  loader->LoadLevel(GameMode::main, 1);
  WaitLoaded();
  // Opened after the first answer, so what it holds belongs to the fetch of the next level.
  log::Capture capture;
  Frames(5);
  EXPECT_TRUE(loader->isLoadDone);
  EXPECT_FALSE(loader->itemRequire);
  EXPECT_TRUE(capture.Contains("done ILoad:second"));
  // The second file has no LevelItem either, so it is fetched but not kept.
  EXPECT_FALSE(loader->itemCache);
}

TEST_F(BundleLoaderTest, NothingIsCachedPastTheModesLastLevel) {
  Bundle("last", test::TinyLevel("Last"));
  loader->LoadLevel(GameMode::main, 40);
  WaitLoaded();
  // Starts after level 40 has loaded; its own "ILoad:last" line would otherwise make the check
  // below fail.
  log::Capture capture;
  Frames(5);
  EXPECT_EQ(Root(loader->itemRequire), "Last");
  EXPECT_FALSE(loader->itemCache);
  EXPECT_FALSE(capture.Contains("ILoad:")) << "level 41 is never asked for";
}

}  // namespace
}  // namespace tw

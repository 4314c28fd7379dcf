// The workbench's watch on a copy of the real content: the game opened in main level 1, its
// template edited on disk while it runs, once validly, once broken, then mended.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/front_end.h"
#include "app/game_components.h"
#include "app/start_up.h"
#include "app/workbench/error_overlay.h"
#include "app/workbench/level_run.h"
#include "app/workbench/level_watch.h"
#include "app/workbench/open_level.h"
#include "game_core/level_item.h"
#include "game_core/level_manager.h"
#include "game_core/events_key.h"
#include "game_core/observer.h"
#include "game_core/tips_config.h"
#include "game_core/data_manager.h"
#include "localisation/localisation_system.h"
#include "platform/content/component_registry.h"
#include "platform/content/content_path.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/os/device.h"
#include "platform/platform_setup.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/event_system.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/button.h"
#include "screens/popup_manager.h"
#include "screens/popup_result.h"
#include "screens/screen_game.h"
#include "screens/screen_manager.h"
#include "services/ads_manager.h"
#include "support/temp_dir.h"

namespace tw::app {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Written whole and then renamed over the old file, as most editors save.
void Save(const fs::path& file, const std::string& text) {
  const fs::path next = file.string() + ".new";
  std::ofstream(next, std::ios::binary) << text;
  fs::rename(next, file);
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

constexpr const char* kBowlAt = R"("anchoredPosition": [240, 155])";

class LevelWatch : public ::testing::TestWithParam<FileWatcher::Backend> {
 protected:
  void SetUp() override {
    fs::copy(TW_SOURCE_CONTENT_DIR, root, fs::copy_options::recursive);
    SetContentRoot(root);
    RegisterPlatformComponents(ComponentRegistry::Default());
    RegisterGameComponents(ComponentRegistry::Default());
    ConnectSubsystems(engine);
    EventSystem::Of(engine);
    Device::Of(engine).SetNetwork(std::make_unique<ScriptedReachability>(true));
    Prefs::Of(engine).SetDataDir((dir.path() / "data").string());
    StartUp(engine, {.keepLog = true, .headless = true});
    RegisterScenes(engine);
    OpenLevelWhenReady(engine, level);
    WatchLevel(engine, level,
               {.watcher = GetParam() == FileWatcher::Backend::Polling
                               ? FileWatcher::CreatePolling(std::chrono::milliseconds(0))
                               : FileWatcher::Create()});
    ASSERT_TRUE(engine.LoadScene("game"));
    ASSERT_TRUE(RunUntilLevelShown(engine));
    Frames(1);  // the watch follows the level from the frame after it shows
  }
  void TearDown() override {
    SetContentRoot({});
    AdsManager::actionRewarded = nullptr;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
  }
  const LevelWatchState& state() { return *WatchStateOf(engine); }
  /// Frames until the watch has rebuilt or failed as often as given, half a second at most.
  void Settle(int rebuilds, int failures) {
    for (int i = 0; i < 30 && !(state().rebuilds == rebuilds && state().failures == failures); ++i) Frames(1);
    EXPECT_EQ(state().rebuilds, rebuilds) << state().error;
    EXPECT_EQ(state().failures, failures) << state().error;
  }
  GameObject* Level() {
    LevelItem* item = LevelManager::Instance()->levelItem.get();
    return item ? item->gameObject() : nullptr;
  }
  Vec2 BowlAt() {
    GameObject* level = Level();
    GameObject* bowl = level ? level->Find("Bowl") : nullptr;
    return bowl ? bowl->rectTransform()->anchoredPosition() : Vec2{-1, -1};
  }
  std::shared_ptr<Sprite> BowlSprite() {
    GameObject* bowl = Level() ? Level()->Find("Bowl") : nullptr;
    return bowl ? bowl->GetComponent<Image>()->sprite() : nullptr;
  }
  std::string QuestionText() {
    GameObject* q = Level() ? Level()->Find("Question") : nullptr;
    return q ? q->GetComponent<Text>()->text() : "";
  }

  test::TempDir dir;
  fs::path root = dir.path() / "content";
  fs::path levelFile = root / "levels/main/1.json";
  LevelAddress level{FindLevelMode("main"), 1};
  Engine engine;
};

TEST_P(LevelWatch, AnEditRebuildsTheLevelInPlaceAndABrokenOneKeepsTheLastGoodLevelUnderTheError) {
  ASSERT_EQ(BowlAt(), (Vec2{240, 155}));
  // What the level is built from, and nothing of the other levels.
  const auto& sources = state().sources;
  for (const char* file : {"levels/main/1.json", "templates/parts/wrong_mark.json", "sprites/levels/main/1/bowl.svg",
                           "templates/level_catalogue.json", "localization.csv"})
    EXPECT_EQ(std::count(sources.begin(), sources.end(), file), 1) << file;
  EXPECT_EQ(std::count(sources.begin(), sources.end(), "levels/main/2.json"), 0);

  const std::string good = Read(levelFile);
  GameObject* before = Level();
  log::Capture log;
  Save(levelFile, Replace(good, kBowlAt, R"("anchoredPosition": [100, 155])"));
  Settle(1, 0);
  EXPECT_NE(Level(), before) << "a new instance, from the new file";
  EXPECT_EQ(BowlAt(), (Vec2{100, 155}));
  EXPECT_TRUE(log.Contains("main/1 rebuilt in "));
  EXPECT_TRUE(log.Contains(" ms: levels/main/1.json changed"));
  EXPECT_EQ(WatchErrorOverlay::Find(engine), nullptr);

  // A comma gone: the game goes on with the last good level and says where.
  const std::string broken = Replace(good, kBowlAt, R"("anchoredPosition": [240 155])");
  const std::string where =
      "levels/main/1.json:" + std::to_string(std::count(good.begin(), good.begin() + good.find(kBowlAt), '\n') + 1) + ":";
  Save(levelFile, broken);
  Settle(1, 1);
  EXPECT_NE(state().error.find(where), std::string::npos) << where << " in " << state().error;
  ASSERT_NE(WatchErrorOverlay::Find(engine), nullptr);
  EXPECT_TRUE(WatchErrorOverlay::Find(engine)->shown());
  EXPECT_NE(WatchErrorOverlay::Find(engine)->text().find(where), std::string::npos);
  Frames(30);
  EXPECT_EQ(BowlAt(), (Vec2{100, 155})) << "the last good level plays on";

  Save(levelFile, Replace(good, kBowlAt, R"("anchoredPosition": [300, 155])"));
  Settle(2, 1);
  EXPECT_EQ(BowlAt(), (Vec2{300, 155}));
  EXPECT_FALSE(WatchErrorOverlay::Find(engine)->shown());
  // The reset button builds from the mended file too: the catalogue holds it now.
  LevelManager::Instance()->ReloadStep();
  Frames(1);
  EXPECT_EQ(BowlAt(), (Vec2{300, 155}));

  // A part the level places is one of its files as well.
  const fs::path part = root / "templates/parts/wrong_mark.json";
  Save(part, Read(part) + "\n// touched\n");
  Settle(3, 1);
}

TEST_P(LevelWatch, TheTextTableItsPicturesAndAMissingReferenceAreWatchedToo) {
  const fs::path table = root / "localization.csv";
  const std::string text = Read(table);
  Save(table, Replace(text, "Put the fish back in its bowl", "Bring the fish home"));
  Settle(1, 0);
  EXPECT_EQ(QuestionText(), "Bring the fish home");

  // A reference to an object the file does not have: named by file, object and field.
  const std::string good = Read(levelFile);
  const std::string dangling =
      std::regex_replace(good, std::regex(R"("ref": *"[^"]*")"), R"("ref": "Nowhere/At/All")",
                         std::regex_constants::format_first_only);
  ASSERT_NE(dangling, good);
  Save(levelFile, dangling);
  Settle(1, 1);
  EXPECT_NE(state().error.find("levels/main/1.json"), std::string::npos) << state().error;
  EXPECT_NE(state().error.find("Nowhere/At/All"), std::string::npos) << state().error;
  EXPECT_EQ(QuestionText(), "Bring the fish home");

  // A header mangled in the table as well: mending the level alone does not hide it, since
  // what failed is read again with every edit.
  Save(table, Replace(text, "\"IDN\"", "\"IDX\""));
  Settle(1, 2);
  EXPECT_NE(state().error.find("Nowhere/At/All"), std::string::npos) << state().error;
  Save(levelFile, good);
  Settle(1, 3);
  EXPECT_NE(state().error.find("no column for IDN"), std::string::npos) << state().error;
  Save(table, text);
  Settle(2, 3);
  EXPECT_EQ(QuestionText(), "Put the fish back in its bowl");

  // A picture redrawn: the rebuilt bowl shows the new file, not the one still cached; one that
  // is no longer an image keeps the last good bowl.
  const fs::path bowl = root / "sprites/levels/main/1/bowl.svg";
  const std::string art = Read(bowl);
  Save(bowl, Replace(art, R"(width="380" height="350")", R"(width="190" height="175")"));
  Settle(3, 3);
  EXPECT_EQ(BowlSprite()->pixelWidth(), 190);
  // Cut short, as a save that went wrong: the rasteriser would draw nothing and say nothing.
  Save(bowl, art.substr(0, art.find('\n', art.find('\n') + 1)));
  Settle(3, 4);
  EXPECT_NE(state().error.find("sprites/levels/main/1/bowl.svg:"), std::string::npos) << state().error;
  EXPECT_NE(state().error.find("broken SVG"), std::string::npos) << state().error;
  EXPECT_EQ(BowlSprite()->pixelWidth(), 190);
}

TEST_P(LevelWatch, AnEditAfterAWinTakesTheResultAwayAndGivesTheButtonsBack) {
  // As the win pulse does: the in-game buttons go off, then the level is won.
  Observer::Instance()->InvokeEvent(EventsKey::BLOCK_CLICK, false);
  LevelManager::Instance()->OnWin();
  Frames(120);
  PopupResult* result = PopupManager::Instance()->GetPopup<PopupResult>();
  ScreenGame* game = ScreenManager::Instance()->GetScreen<ScreenGame>();
  ASSERT_TRUE(result->gameObject()->activeSelf());
  Save(levelFile, Replace(Read(levelFile), kBowlAt, R"("anchoredPosition": [100, 155])"));
  Settle(1, 0);
  EXPECT_FALSE(result->gameObject()->activeSelf());
  EXPECT_TRUE(game->btnReset->interactable());
  EXPECT_TRUE(game->btnHome->interactable());
  EXPECT_EQ(BowlAt(), (Vec2{100, 155}));
  EXPECT_FALSE(LevelManager::Instance()->isShowResult);
}

TEST_P(LevelWatch, TheLevelsCatalogueEntryFollowsItsEdits) {
  const fs::path scene = root / "templates/level_catalogue.json";
  const std::string catalogue = Read(scene);
  const auto tip = [] { return DataManager::Instance()->GetDataConfig<TipsConfig>()->GetTipOfLevelInMode(1, GameMode::main); };
  ASSERT_EQ(tip().strTip, "tip_main_1");
  Save(scene, Replace(catalogue, R"("strTip": "tip_main_1")", R"("strTip": "tip_main_2")"));
  Settle(1, 0);
  EXPECT_EQ(tip().strTip, "tip_main_2");
  EXPECT_EQ(BowlAt(), (Vec2{240, 155}));

  // Taken out of the catalogue: the level plays on, and the message says what is left.
  const std::string without =
      std::regex_replace(catalogue, std::regex(R"(\{\s*"level":\s*1,\s*"LevelItem":\s*"levels/main/1.json"\s*\},)"), "");
  ASSERT_NE(without, catalogue);
  Save(scene, without);
  Settle(1, 1);
  EXPECT_NE(state().error.find("main/1 is no longer in the catalogue; main has 2"), std::string::npos) << state().error;
  EXPECT_NE(Level(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Backends, LevelWatch,
                         ::testing::Values(FileWatcher::Backend::Inotify, FileWatcher::Backend::Polling),
                         [](const auto& info) {
                           return info.param == FileWatcher::Backend::Inotify ? std::string("Inotify")
                                                                             : std::string("Polling");
                         });

}  // namespace
}  // namespace tw::app

// Catalogue lookups, and the content errors that name a missing or unusable level.
#include <gtest/gtest.h>

#include "game_core/camera_match_size.h"
#include "support/level_fixture.h"
#include "platform/content/content_error.h"
#include "platform/log/log.h"

namespace tw {
namespace {

using test::WriteFile;

// Level 1 is listed twice on purpose: the first entry wins. A miss gives an empty handle, and so
// do a mode without a list and a mode number made by a cast.
TEST(LevelCatalogue, LookupsTakeTheFirstEntryAndNameTheMiss) {
  test::LevelWorld w;
  LevelConfig config;
  config.configList = {{1, w.library->Load("levels/main/1.json")}, {1, w.library->Load("levels/main/2.json")}};
  log::Capture capture;
  EXPECT_EQ(config.GetLevelItem(GameMode::main, 1).path(), "levels/main/1.json");
  EXPECT_FALSE(config.GetLevelItem(GameMode::main, 41));
  EXPECT_TRUE(capture.Contains("miss level:41"));
  EXPECT_FALSE(config.GetLevelItem(GameMode::save, 1));
  EXPECT_FALSE(config.GetLevelItem(static_cast<GameMode>(7), 1));
  // The path is built from mode and number alone, so it is given whether or not the catalogue
  // lists the level.
  EXPECT_EQ(LevelTemplatePath(GameMode::erase, 20), "levels/erase/20.json");
}

// Level 7 has two tips and the first is used. A miss gives a default tip, with type None and level
// 0, so callers can test tipType without a null check.
TEST(LevelCatalogue, TipsAndCongratulations) {
  TipsConfig tips;
  tips.tipsConfigList = {{7, TipType::Text, "tip_main_7_a", nullptr, {}}, {7, TipType::Text, "tip_main_7_b", nullptr, {}}};
  log::Capture capture;
  EXPECT_EQ(tips.GetTipOfLevelInMode(7, GameMode::main).strTip, "tip_main_7_a");
  const TipConfigData none = tips.GetTipOfLevelInMode(3, GameMode::save);
  EXPECT_EQ(none.tipType, TipType::None);
  EXPECT_EQ(none.level, 0);
  EXPECT_TRUE(capture.Contains("Tip level:3"));
  EXPECT_EQ(tips.GetTipOfLevelInMode(3, static_cast<GameMode>(9)).tipType, TipType::None);

  CongratsConfig congrats;
  congrats.congratConfigDatas = {{3, "congrats_main_3"}};
  EXPECT_EQ(congrats.GetCongratsOfLevelInMode(3, GameMode::main), "congrats_main_3");
  // No congratulation is set for this level, so the lookup falls back to the default "savant"
  // instead of an empty text.
  EXPECT_EQ(congrats.GetCongratsOfLevelInMode(12, GameMode::erase), "savant");
}

TEST(LevelCatalogue, CameraFitsTheSceneWidth) {
  // The orthographic size is half the height of the view. A width of 1080 on a 1080 by 2340 screen
  // shows 2340 units of height, so the size is 1170.
  EXPECT_FLOAT_EQ(CameraMatchSize::OrthographicSizeFor(1080, 1080, 2340), 1170);
}

// A catalogue file as the game scene would carry it, loaded through the real loader.
struct CatalogueFile {
  test::LevelWorld w;
  std::string Load(const std::string& entries) {
    WriteFile(w.content / "config/catalogue.json",
              R"({"name": "Catalogue", "components": [{"type": "LevelConfig", "configList": [)" + entries + "]}]}");
    // Turns the loader's ContentError into its text, so the tests can compare messages; an empty
    // string means the file loaded. Other exceptions pass through and fail the test.
    try {
      w.library->Load("config/catalogue.json");
    } catch (const ContentError& e) {
      return e.what();
    }
    return "";
  }
};

TEST(LevelCatalogue, ContentFileLoadsAndBadEntriesAreNamed) {
  {
    CatalogueFile f;
    EXPECT_EQ(f.Load(R"({"level": 1, "LevelItem": "levels/main/1.json"})"), "");
  }
  // Each row is a list of entries with the part of the message that must point at the mistake: a
  // missing file, a template without a LevelItem, a missing field or a repeated level.
  struct Case { const char* entries; const char* expected; };
  const Case cases[] = {
      {R"({"level": 3, "LevelItem": "levels/main/3.json"})", "levels/main/3.json"},
      {R"({"level": 1, "LevelItem": "levels/main/plain.json"})", "has no LevelItem on its root"},
      {R"({"LevelItem": "levels/main/1.json"})", "level"},
      {R"({"level": 1})", "LevelItem"},
      // Both sides of a merge kept: the second entry is named, not silently shadowed.
      {R"({"level": 1, "LevelItem": "levels/main/1.json"}, {"level": 1, "LevelItem": "levels/main/1.json"})",
       "configList[1].level': level 1 is already listed at [0]"},
  };
  for (const Case& c : cases) {
    // A new world for each case, so neither files nor loaded templates carry over from the one
    // before.
    CatalogueFile f;
    // A valid template whose root has no LevelItem. Only the second case refers to it.
    WriteFile(f.w.content / "levels/main/plain.json", R"({"name": "Plain"})");
    const std::string error = f.Load(c.entries);
    // The message must lead the reader down to the mistake: first the file, then the list, then
    // the entry or field.
    EXPECT_NE(error.find("config/catalogue.json"), std::string::npos) << error;
    EXPECT_NE(error.find("configList"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

// The InputManager is written without its "handle" field. That has to stop the load with the
// field's name in the message, rather than leave a level that ignores touches.
TEST(LevelCatalogue, DispatcherWithoutItsHandlerIsRefused) {
  test::LevelWorld w;
  WriteFile(w.content / "levels/main/5.json",
            R"({"name": "Level5", "components": [{"type": "LevelItem"}, {"type": "InputManager"}]})");
  try {
    w.library->Load("levels/main/5.json");
    // Reached only when Load did not throw.
    FAIL() << "loaded a dispatcher without a handler";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("handle"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace tw

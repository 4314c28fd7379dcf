// `trickywits --level` and `--contact-sheet`: the real binary on the real catalogue.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/workbench/contact_sheet.h"
#include "platform/prefs/prefs_store.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace tw::app {
namespace {

namespace fs = std::filesystem;

// The shared tail of the "not in the catalogue" messages. It describes the cut-down catalogue
// below, so the two change together.
constexpr const char* kWhatExists = "main has 1-2; save, erase and dogrescue have none\n";

// A copy of the shipped content whose catalogue lists main levels 1 and 2 only, so that what
// these tests expect does not change with every level added to the game.
fs::path ContentWithLevelsOneAndTwo(const fs::path& dir) {
  const fs::path content = dir / "content";
  fs::copy(TW_SOURCE_CONTENT_DIR, content, fs::copy_options::recursive);
  const fs::path file = content / "templates/level_catalogue.json";
  std::ifstream in(file);
  // The last two arguments make malformed JSON throw and let comments in the file pass.
  nlohmann::json catalogue = nlohmann::json::parse(in, nullptr, true, true);
  in.close();
  // Components and their values are taken by reference, so the assignment at the end of the inner
  // loop edits the catalogue itself.
  for (auto& component : catalogue.at("components"))
    for (auto& [key, list] : component.items()) {
      // Plain values, such as a component's type name, stay as they are; only lists are filtered.
      if (!list.is_array()) continue;
      // The main campaign's lists keep levels 1 and 2; the other modes' lists empty.
      const bool mainList = key == "configList" || key == "tipsConfigList" || key == "congratConfigDatas";
      // Built apart and assigned after the loop, since the list is still being walked. An entry
      // without a "level" counts as 0 and stays in a main list.
      nlohmann::json kept = nlohmann::json::array();
      for (const auto& entry : list)
        if (mainList && entry.value("level", 0) <= 2) kept.push_back(entry);
      list = kept;
    }
  std::ofstream(file) << catalogue.dump(2);
  return content;
}

// Runs the binary once for each address. The cases cover levels that open, levels absent from the
// catalogue, an unknown mode and a number below 1; the last three kinds exit with 2.
TEST(LevelCommand, EveryModeOpensWhatExistsAndNamesItForWhatDoesNot) {
  struct Case {
    const char* level;
    int code;
    std::string err;
  };
  const Case cases[] = {
      {"main/1", 0, ""},
      {"main/2", 0, ""},
      {"main/3", 2, std::string("trickywits: main/3 is not in the catalogue; ") + kWhatExists},
      {"save/1", 2, std::string("trickywits: save/1 is not in the catalogue; ") + kWhatExists},
      {"erase/1", 2, std::string("trickywits: erase/1 is not in the catalogue; ") + kWhatExists},
      {"dogrescue/1", 2, std::string("trickywits: dogrescue/1 is not in the catalogue; ") + kWhatExists},
      {"chess/1", 2, "trickywits: no level mode 'chess'; the modes are main, save, erase and dogrescue\n"},
      {"main/0", 2, "trickywits: a level is MODE/N with N a level number from 1, like main/7, not 'main/0'\n"},
  };
  test::TempDir dir;
  const fs::path content = ContentWithLevelsOneAndTwo(dir.path());
  for (const Case& c : cases) {
    // The slash becomes an underscore, since it would otherwise name a subfolder: main/1 is saved
    // as main_1.png.
    const fs::path shot = dir.path() / (std::string(c.level).replace(std::string(c.level).find('/'), 1, "_") + ".png");
    const test::Result r = test::RunBinary({"--content-dir", content.string(), "--level", c.level, "--headless",
                                            "--size", "108x192", "--screenshot", shot.string()});
    EXPECT_EQ(r.code, c.code) << c.level << "\n" << r.err;
    if (c.code == 0) {
      EXPECT_TRUE(fs::exists(shot)) << c.level;
    } else {
      // Refusals are compared whole, so wording and the final newline count. A successful run may
      // print to stderr without failing the test.
      EXPECT_EQ(r.err, c.err) << c.level;
      EXPECT_FALSE(fs::exists(shot)) << c.level;
    }
  }
}

TEST(LevelCommand, KeepsItsStoreInTheDataDirOrInAFolderOfItsOwn) {
  test::TempDir dir;
  // Neither folder is created here, so if home exists at the end, the binary made it.
  const fs::path data = dir.path() / "data", home = dir.path() / "home";
  EXPECT_EQ(test::RunBinary({"--level", "main/2", "--headless", "--data-dir", data.string()}).code, 0);
  // The store is opened after the process has ended, so the 2 from main/2 must have reached the
  // disk.
  EXPECT_EQ(PrefsStore(data).GetInt("CurrentMainLevel"), 2);

  // Without --data-dir a player's store is never opened.
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because the pointer from getenv may no longer hold the old value once setenv has run.
  const std::string kept = old ? old : "";
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  const test::Result r = test::RunBinary({"--level", "main/1", "--headless"});
  // An unset variable is unset again rather than left empty, so later tests in this process see
  // the environment they would have had.
  if (old) setenv("XDG_DATA_HOME", kept.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(fs::exists(home)) << "the player's data folder was made";
}

TEST(LevelCommand, ADogRescueLevelWaitsForItsSceneAndWatchNeedsALevel) {
  test::TempDir dir;
  const fs::path content = ContentWithLevelsOneAndTwo(dir.path());
  fs::create_directories(content / "dogrescue/levels");
  // The file alone makes dogrescue/1 known, without a catalogue entry. The refusal for level 1
  // therefore names the scene, while the one for level 2 now lists "dogrescue has 1".
  std::ofstream(content / "dogrescue/levels/1.json") << R"({"name": "Level1"})";
  const test::Result r = test::RunBinary({"--content-dir", content.string(), "--level", "dogrescue/1", "--headless"});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "trickywits: dogrescue/1 plays in the scene 'Level', which the game does not have yet\n");
  const test::Result listed = test::RunBinary({"--content-dir", content.string(), "--level", "dogrescue/2"});
  EXPECT_EQ(listed.err, "trickywits: dogrescue/2 is not in the catalogue; main has 1-2; dogrescue has 1; save and erase have none\n");

  EXPECT_EQ(test::RunBinary({"--watch", "--headless"}).code, 2);
  EXPECT_EQ(test::RunBinary({"--content-dir", (dir.path() / "nowhere").string(), "--level", "main/1"}).code, 2);
}

// Owns one decoded picture, converted to 32-bit RGBA so that a pixel can be compared as a single
// number. A file that cannot be read leaves surface null and both sizes 0, which fails the size
// checks instead of crashing.
struct Png {
  explicit Png(const fs::path& file) : surface(IMG_Load(file.c_str())) {
    if (surface) {
      // The conversion returns a new surface, so the loaded one is freed before the pointer is
      // replaced.
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(surface);
      surface = rgba;
    }
  }
  ~Png() {
    if (surface) SDL_FreeSurface(surface);
  }
  int width() const { return surface ? surface->w : 0; }
  int height() const { return surface ? surface->h : 0; }
  std::uint32_t at(int x, int y) const {
    // Needs a loaded surface and a position inside it. The pitch is in bytes and may include
    // padding, so it is divided by 4 to count pixels: with a pitch of 432, at(5, 2) reads index 2
    // * 432 / 4 + 5 = 221.
    return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
  }
  SDL_Surface* surface;
};

TEST(ContactSheet, OneGridAModeWithACellALevelAndAPictureALevelThatExists) {
  test::TempDir dir;
  const fs::path out = dir.path() / "sheets";
  const fs::path content = ContentWithLevelsOneAndTwo(dir.path());
  const test::Result r = test::RunBinary(
      {"--content-dir", content.string(), "--contact-sheet", out.string(), "--size", "108x192", "--lang", "IDN"});
  ASSERT_EQ(r.code, 0) << r.err;
  // Modes are listed in a fixed order, each with the levels found out of the cells on its sheet,
  // even when none are found.
  EXPECT_EQ(r.out, "main: 2 of 40 levels -> " + (out / "main.png").string() + "\n" +
                       "save: 0 of 40 levels -> " + (out / "save.png").string() + "\n" +
                       "erase: 0 of 20 levels -> " + (out / "erase.png").string() + "\n" +
                       "dogrescue: 0 of 24 levels -> " + (out / "dogrescue.png").string() + "\n");
  // The cell counts repeat the totals printed above. SheetLayout turns them into the expected
  // size, so a sheet has room for absent levels too.
  for (const auto& [mode, cells] : {std::pair{"main", 40}, {"save", 40}, {"erase", 20}, {"dogrescue", 24}}) {
    const Png sheet(out / (std::string(mode) + ".png"));
    const SheetLayout layout{cells};
    EXPECT_EQ(sheet.width(), layout.width()) << mode;
    EXPECT_EQ(sheet.height(), layout.height()) << mode;
  }
  for (const char* level : {"main/1.png", "main/2.png"}) {
    const Png full(out / level);
    EXPECT_EQ(full.width(), 108) << level;
    EXPECT_EQ(full.height(), 192) << level;
  }
  EXPECT_FALSE(fs::exists(out / "main/3.png"));
  // A mode without levels gets its sheet but no folder of single pictures.
  EXPECT_FALSE(fs::exists(out / "save"));

  // The two levels that exist are drawn in their cells; the third cell is empty, as the rest.
  const Png sheet(out / "main.png");
  ASSERT_NE(sheet.surface, nullptr);
  const SheetLayout layout{40};
  const auto middle = [&](int cell) {
    // Samples one pixel, halfway across the thumbnail and a quarter of the way down.
    return sheet.at(layout.cellX(cell) + SheetLayout::kThumbWidth / 2, layout.cellY(cell) + SheetLayout::kThumbHeight / 4);
  };
  // Cells count from 0, so cell 2 stands for main/3, which this catalogue lacks; its colour is the
  // reference for an empty cell. Cell 39 is the last of the 40.
  const std::uint32_t empty = middle(2);
  EXPECT_EQ(middle(39), empty);
  EXPECT_NE(middle(0), empty);
  EXPECT_NE(middle(1), empty);
  // Also rules out the same picture being drawn in both cells. The check relies on the two levels
  // differing in colour at the sampled point.
  EXPECT_NE(middle(0), middle(1));
}

}  // namespace
}  // namespace tw::app

// The shipped art and sound: every SVG loads through the sprite loader and draws something,
// keeps to what the rasteriser can draw, and every sound loads as a clip of a sensible length.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/ogg_stream.h"
#include "platform/render/sprite.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
const fs::path kContent = fs::path(TW_TEST_DATA_DIR) / ".." / ".." / "content";

std::vector<fs::path> FilesUnder(const fs::path& dir, const std::string& ext) {
  std::vector<fs::path> out;
  if (!fs::is_directory(dir)) return out;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ext) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Share of pixels with any coverage, rasterised small; a file the rasteriser parses into
// nothing (unsupported elements only) comes out fully transparent.
double Coverage(const std::string& svg, int w, int h) {
  const float scale = 160.0f / std::max(w, h);
  const int rw = std::max(1, static_cast<int>(w * scale)), rh = std::max(1, static_cast<int>(h * scale));
  SDL_RWops* rw_ops = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* raster = IMG_LoadSizedSVG_RW(rw_ops, rw, rh);
  SDL_RWclose(rw_ops);
  if (!raster) return 0;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raster, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raster);
  long covered = 0;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) covered += row[x * 4 + 3] > 0;
  }
  const double share = static_cast<double>(covered) / (rgba->w * rgba->h);
  SDL_FreeSurface(rgba);
  return share;
}

TEST(ContentAssets, EverySpriteLoadsAndDrawsWithinTheCanvas) {
  const auto files = FilesUnder(kContent / "sprites", ".svg");
  ASSERT_GE(files.size(), 50u) << "expected the UI and level art under " << kContent;
  for (const fs::path& f : files) {
    SCOPED_TRACE(f.string());
    auto sprite = Sprite::Load(f.string());
    ASSERT_TRUE(sprite) << f;
    EXPECT_TRUE(sprite->isVector()) << f;
    // A declared size is what the layout relies on; none may exceed the reference canvas.
    EXPECT_GE(sprite->pixelWidth(), 64) << f;
    EXPECT_GE(sprite->pixelHeight(), 64) << f;
    EXPECT_LE(sprite->pixelWidth(), 1080) << f;
    EXPECT_LE(sprite->pixelHeight(), 1920) << f;
    const std::string text = ReadText(f);
    // Text, embedded images, filters and outside references are not drawn by the rasteriser.
    for (const char* banned : {"<text", "<image", "<filter", "href", "<use", "<clipPath", "<mask", "<style"})
      EXPECT_EQ(text.find(banned), std::string::npos) << f << " uses " << banned;
    EXPECT_GT(Coverage(text, sprite->pixelWidth(), sprite->pixelHeight()), 0.05) << f << " draws (almost) nothing";
  }
}

// The day sky of main level 2 shades from its top stop (#8fd3f4) to its bottom one (#e6f7fe)
// over the whole picture; drawn flat it would read the bottom colour a few rows down.
TEST(ContentAssets, AShippedSkyShadesFromItsTopStopDownward) {
  const std::string svg = ReadText(kContent / "sprites" / "levels" / "main" / "2" / "bg_day.svg");
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* raster = IMG_LoadSizedSVG_RW(rw, 108, 192);
  SDL_RWclose(rw);
  ASSERT_TRUE(raster);
  const auto at = [&](int y) {
    const auto* p = static_cast<const Uint8*>(raster->pixels) + y * raster->pitch + 4 * 4;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  const std::array<int, 3> top = at(0), third = at(64), sky{0x8f, 0xd3, 0xf4}, ground{0xe6, 0xf7, 0xfe};
  SDL_FreeSurface(raster);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(top[k], sky[k], 3) << "channel " << k;
    // A third of the way down it is a third of the way from one stop to the other.
    EXPECT_NEAR(third[k], sky[k] + (ground[k] - sky[k]) / 3, 4) << "channel " << k;
  }
}

TEST(ContentAssets, EverySoundLoadsAsAClipOfItsKindOfLength) {
  Engine engine;
  Audio& audio = Audio::Of(engine);
  const auto effects = FilesUnder(kContent / "audio" / "sfx", ".ogg");
  const auto music = FilesUnder(kContent / "audio" / "music", ".ogg");
  ASSERT_FALSE(effects.empty());
  ASSERT_EQ(music.size(), 2u);
  for (const fs::path& f : effects) {
    // A sound that fails the page check is decoded whole at load, holding the start back.
    EXPECT_TRUE(OggPagesIntact(ReadSoundFile(f.string()))) << f;
    double seconds = 0;
    ASSERT_NO_THROW(seconds = audio.LoadClip(f.string())->length()) << f;
    EXPECT_GT(seconds, 0.03) << f;
    EXPECT_LE(seconds, 1.0) << f << ": effects stay under a second";
  }
  for (const fs::path& f : music) {
    EXPECT_TRUE(OggPagesIntact(ReadSoundFile(f.string()))) << f;
    double seconds = 0;
    ASSERT_NO_THROW(seconds = audio.LoadClip(f.string())->length()) << f;
    EXPECT_GE(seconds, 8.0) << f;
    EXPECT_LE(seconds, 60.0) << f;
  }
}

// Each sound id the game plays has its file, named after the id.
TEST(ContentAssets, EverySoundIdHasItsFile) {
  const char* effects[] = {"ui_click_button", "ui_win",   "ui_fail",  "click_right", "click_wrong",
                           "canon_shot",      "gun_shot", "bom_explosion", "rock_hit", "line_hit"};
  for (const char* name : effects)
    EXPECT_TRUE(fs::is_regular_file(kContent / "audio" / "sfx" / (std::string(name) + ".ogg"))) << name;
  for (const char* name : {"bg_music", "game_music"})
    EXPECT_TRUE(fs::is_regular_file(kContent / "audio" / "music" / (std::string(name) + ".ogg"))) << name;
}

}  // namespace
}  // namespace tw

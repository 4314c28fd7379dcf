// The size of an SVG sprite read from its text must be the size the rasteriser gives it; a
// file whose size cannot be read plainly still loads at the rasteriser's size, and a broken
// one is still refused at load by name.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/log/log.h"
#include "platform/render/sprite.h"
#include "platform/render/svg_size.h"
#include "support/temp_dir.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// What the rasteriser makes of the file at scale 1; {0, 0} when it makes nothing.
SvgSize Rasterised(const std::string& svg) {
  // The stream reads straight from the string's memory without copying it, so svg has to stay
  // alive and unchanged until the stream is closed.
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* natural = IMG_LoadSVG_RW(rw);
  // IMG_LoadSVG_RW leaves the stream open. Closing it before the null check frees it on both ways
  // out.
  SDL_RWclose(rw);
  if (!natural) return {};
  // The size is copied out first, since the surface cannot be read once it is freed.
  const SvgSize size{natural->w, natural->h};
  SDL_FreeSurface(natural);
  return size;
}

// Puts the given attributes on the root around one fixed rectangle, so rows differ only in how
// they state their size. The second argument goes ahead of the root, for a declaration or a
// comment.
std::string Svg(const std::string& rootAttributes, const std::string& before = "") {
  return before + "<svg xmlns=\"http://www.w3.org/2000/svg\" " + rootAttributes +
         "><rect x=\"10\" y=\"20\" width=\"130\" height=\"70\" fill=\"#06d6a0\"/></svg>";
}

TEST(SvgSize, ReadsOnlyWhatMatchesTheRasteriser) {
  struct Case {
    const char* what;
    std::string svg;
    // False does not mean the file is bad, only that DeclaredSvgSize must return nothing instead
    // of guessing.
    bool read;  // the size comes from the text, not the rasteriser
  };
  // Worked sizes for rows that are read: 10.25 by 7.5 becomes 11 by 8, and with width="10" and a
  // later width="30" the width is 30. In the unclosed row the value that starts at 70 runs on to
  // the next quote, inside the <rect> tag, so the earlier 20 by 50 must not be reported.
  const Case cases[] = {
      {"plain numbers", Svg(R"(width="180" height="120" viewBox="0 0 180 120")"), true},
      {"pixels", Svg(R"(width="64px" height="32px")"), true},
      {"fractions round up", Svg(R"(width="10.25" height="7.5")"), true},
      {"single quotes, blanks around =", Svg(R"(width = '40' height='30')"), true},
      {"a declaration and a comment first", Svg(R"(width="50" height="60")", "<?xml version=\"1.0\"?><!-- art -->"), true},
      {"a repeated width: the last counts", Svg(R"(width="10" height="20" width="30")"), true},
      {"a size left to the viewBox", Svg(R"(viewBox="0 0 300 200")"), false},
      {"no size at all", Svg(""), false},
      {"only a width", Svg(R"(width="100")"), false},
      {"other units", Svg(R"(width="2in" height="1in")"), false},
      {"percentages", Svg(R"(width="100%" height="100%" viewBox="0 0 90 40")"), false},
      {"exponents", Svg(R"(width="1e2" height="50")"), false},
      {"zero", Svg(R"(width="0" height="50" viewBox="0 0 20 10")"), false},
      {"signs", Svg(R"(width="+20" height="-50")"), false},
      {"blanks in the value", Svg(R"(width=" 20" height="50")"), false},
      {"an unclosed value", "<svg width=\"20\" height=\"50\" width=\"70><rect width=\"5\" height=\"5\"/></svg>", false},
      {"a second svg inside", Svg(R"(width="20" height="50")") + "<svg width=\"90\" height=\"90\"></svg>", false},
      {"the root inside a comment's tag", "<!-- <svg width=\"20\" height=\"50\"> --><svg viewBox=\"0 0 40 30\"></svg>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto declared = DeclaredSvgSize(c.svg);
    // Checked before the skip below, so a row that should have been read but was not fails here
    // and is then passed over without touching the empty result.
    EXPECT_EQ(declared.has_value(), c.read);
    if (!declared) continue;
    // The expected size is not written in the table: it comes from rasterising the same text, so
    // the two cannot drift apart unnoticed.
    const SvgSize raster = Rasterised(c.svg);
    EXPECT_EQ(declared->width, raster.width);
    EXPECT_EQ(declared->height, raster.height);
  }
  EXPECT_FALSE(DeclaredSvgSize("not an image"));
  // Both sizes are present, but the root's tag is never ended by a >, so nothing may be read from
  // it.
  EXPECT_FALSE(DeclaredSvgSize("<svg width=\"20\" height=\"50\""));
}

TEST(SvgSize, EveryShippedSpriteStatesTheSizeItIsRasterisedAt) {
  const fs::path content = fs::path(TW_TEST_DATA_DIR) / ".." / ".." / "content" / "sprites";
  int files = 0;
  // Throws if the folder is missing, which GoogleTest reports as a failure of this test.
  for (const auto& e : fs::recursive_directory_iterator(content)) {
    if (!e.is_regular_file() || e.path().extension() != ".svg") continue;
    SCOPED_TRACE(e.path().string());
    // Binary mode keeps the bytes as they are on disk, with no newline translation.
    std::ifstream in(e.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const auto declared = DeclaredSvgSize(text.str());
    // Fatal, because declared is dereferenced below; the run stops at the first sprite without a
    // plain size, and the trace above gives its path.
    ASSERT_TRUE(declared) << "the sprite would be rasterised whole at load to learn its size";
    const SvgSize raster = Rasterised(text.str());
    EXPECT_EQ(declared->width, raster.width);
    EXPECT_EQ(declared->height, raster.height);
    ++files;
  }
  // Without this an empty folder would pass, since the loop would check nothing.
  EXPECT_GT(files, 0);
}

TEST(SvgSize, SpritesLoadAtTheRasterisersSizeEitherWayAndNameABrokenFile) {
  test::TempDir dir;
  auto write = [&](const std::string& name, const std::string& text) {
    const fs::path p = dir.path() / name;
    // The stream is a temporary that is flushed and closed at the end of this statement, so the
    // file is complete before its path is handed to Sprite::Load.
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  };
  // A fractional width shows the rounding carried through to the sprite: 120.5 becomes 121 pixels.
  const auto stated = Sprite::Load(write("stated.svg", Svg(R"(width="120.5" height="80")")));
  ASSERT_TRUE(stated);
  EXPECT_TRUE(stated->isVector());
  EXPECT_EQ(stated->pixelWidth(), 121);
  EXPECT_EQ(stated->pixelHeight(), 80);
  // Only a viewBox, which DeclaredSvgSize does not read, so the sprite's size has to match what
  // the rasteriser makes of the same text.
  const std::string viewBoxOnly = Svg(R"(viewBox="0 0 300 200")");
  const auto fallback = Sprite::Load(write("viewbox.svg", viewBoxOnly));
  ASSERT_TRUE(fallback);
  EXPECT_EQ(fallback->pixelWidth(), Rasterised(viewBoxOnly).width);
  EXPECT_EQ(fallback->pixelHeight(), Rasterised(viewBoxOnly).height);

  // Has to exist before the failing loads, so that their messages are caught.
  log::Capture capture;
  EXPECT_FALSE(Sprite::Load(write("broken.svg", "<sv width=\"10\" height=\"10\">")));
  EXPECT_TRUE(capture.Contains("broken.svg"));
  // A size no raster can have is refused at load, as the rasteriser refuses it.
  EXPECT_FALSE(Sprite::Load(write("huge.svg", Svg(R"(width="100000" height="100000")"))));
  EXPECT_TRUE(capture.Contains("huge.svg"));
}

}  // namespace
}  // namespace tw

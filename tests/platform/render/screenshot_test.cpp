// The trickywits binary renders the sample scene headless into a PNG that matches the
// committed picture; TW_UPDATE_EXPECTED=1 rewrites the picture. Also the windowed front end
// on SDL's offscreen video driver.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

fs::path TempPath(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / "tw_render_screenshot_test";
  fs::create_directories(dir);
  return dir / name;
}

// Every run keeps its store in a fresh folder of its own: a run that starts the game opens
// one, and the player's own progress is not the tests' to write.
int RunGame(const std::string& args) {
  const tw::test::TempDir data;
  const std::string cmd = std::string("\"") + TW_BINARY_PATH + "\" " + args + " --data-dir \"" +
                          data.path().string() + "\" >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

SDL_Surface* LoadRgba(const fs::path& path) {
  SDL_Surface* s = IMG_Load(path.string().c_str());
  if (!s) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return rgba;
}

TEST(Screenshots, TheSampleSceneLooksAsCommitted) {
  const fs::path expected = fs::path(TW_TEST_DATA_DIR) / "expected" / "sample.png";
  const fs::path actual = TempPath("sample.png");
  fs::remove(actual);
  ASSERT_EQ(RunGame("--headless --size 540x960 --scene sample --frames 2 --screenshot \"" +
                actual.string() + "\""),
            0);
  ASSERT_TRUE(fs::exists(actual));
  const char* update = std::getenv("TW_UPDATE_EXPECTED");
  if (update && std::string(update) == "1") {
    fs::create_directories(expected.parent_path());
    fs::copy_file(actual, expected, fs::copy_options::overwrite_existing);
    GTEST_SKIP() << "rewrote " << expected;
  }
  ASSERT_TRUE(fs::exists(expected)) << "no expected picture; run with TW_UPDATE_EXPECTED=1";
  SDL_Surface* a = LoadRgba(actual);
  SDL_Surface* e = LoadRgba(expected);
  ASSERT_TRUE(a && e) << IMG_GetError();
  ASSERT_EQ(a->w, e->w);
  ASSERT_EQ(a->h, e->h);
  double sum = 0;
  long differing = 0;
  for (int y = 0; y < a->h; ++y) {
    const auto* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
    const auto* pe = static_cast<const Uint8*>(e->pixels) + y * e->pitch;
    for (int x = 0; x < a->w * 4; x += 4) {
      int worst = 0;
      for (int c = 0; c < 4; ++c) {
        const int d = std::abs(pa[x + c] - pe[x + c]);
        sum += d;
        worst = std::max(worst, d);
      }
      differing += worst > 24;
    }
  }
  const long pixels = static_cast<long>(a->w) * a->h;
  EXPECT_LT(sum / (pixels * 4.0), 2.0) << "mean difference per channel";
  EXPECT_LT(differing, pixels / 200) << "pixels that differ clearly";
  SDL_FreeSurface(a);
  SDL_FreeSurface(e);
}

TEST(Screenshots, BadScenesAndUnwritablePathsFailWithAnExitCode) {
  EXPECT_EQ(RunGame("--headless --scene nowhere --screenshot \"" + TempPath("x.png").string() + "\""), 2);
  EXPECT_EQ(RunGame("--headless --scene sample --screenshot /nonexistent-dir/x.png"), 1);
  EXPECT_EQ(RunGame("--headless --size 0x5"), 2);
  EXPECT_EQ(RunGame("--headless --frames 3"), 0) << "a plain headless run needs no video device";
}

TEST(Screenshots, TheWindowedFrontEndPresentsFramesAndQuits) {
  // No display here: SDL's offscreen driver opens windows without one.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const fs::path marker = TempPath("first-frame");
  fs::remove(marker);
  EXPECT_EQ(RunGame("--frames 3 --first-frame-file \"" + marker.string() + "\""), 0);
  EXPECT_TRUE(fs::exists(marker));
}

}  // namespace

// The read-only map view and the frame-time read-out.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game_core/display_fps.h"
#include "game_core/read_only_dictionary.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "support/render_fixture.h"

namespace tw {
namespace {

// Covers two small unrelated helpers: a view that reads a std::map but refuses writes, and a
// component that measures and draws the frame time. The map tests change or compare the underlying
// map to show that the view holds no copy. The read-out tests feed fixed frame times, then check
// the overlay's size and finally the drawn pixels. Screen size is shared static state, so the test
// that changes it puts it back.
TEST(ReadOnlyDictionaryTest, ReadsPassThroughToTheLiveMap) {
  std::map<std::string, int> levels{{"main", 40}, {"save", 40}};
  ReadOnlyDictionary<std::string, int> view(levels);
  levels["erase"] = 20;  // not a copy: later changes show

  EXPECT_TRUE(view.IsReadOnly());
  EXPECT_EQ(view.Count(), 3u);
  EXPECT_TRUE(view.ContainsKey("erase"));
  EXPECT_EQ(view["erase"], 20);
  EXPECT_THROW(view["dog"], std::out_of_range);
  // The value -1 is a marker: a failed lookup must leave the caller's variable as it was.
  int n = -1;
  EXPECT_FALSE(view.TryGetValue("dog", n));
  EXPECT_EQ(n, -1);
  EXPECT_TRUE(view.TryGetValue("save", n));
  EXPECT_EQ(n, 40);
  EXPECT_TRUE(view.Contains({"main", 40}));
  // The key exists but its value is 40, so the pair does not match: Contains compares both halves.
  EXPECT_FALSE(view.Contains({"main", 41}));
  // The order is the map's sorted key order, not the order of insertion, and Values follows it, so
  // position i in both lists belongs to the same entry.
  EXPECT_EQ(view.Keys(), (std::vector<std::string>{"erase", "main", "save"}));
  EXPECT_EQ(view.Values(), (std::vector<int>{20, 40, 40}));
  int sum = 0;
  for (const auto& [k, v] : view) sum += v;
  EXPECT_EQ(sum, 100);

  std::vector<std::pair<std::string, int>> out(4);
  // Three entries written from index 1 fill slots 1 to 3 of 4. Starting at 2 would need a fifth
  // slot, and 9 lies beyond the end altogether.
  view.CopyTo(out, 1);
  EXPECT_EQ(out[1], (std::pair<std::string, int>{"erase", 20}));
  EXPECT_EQ(out[3], (std::pair<std::string, int>{"save", 40}));
  EXPECT_THROW(view.CopyTo(out, 2), std::out_of_range);
  EXPECT_THROW(view.CopyTo(out, 9), std::out_of_range);
}

TEST(ReadOnlyDictionaryTest, EveryWriteFailsAndLeavesTheMapAlone) {
  std::map<int, int> map{{1, 10}};
  ReadOnlyDictionary<int, int> view(map);
  // Takes each write as a callable so that it runs inside the try. A write that returns normally
  // is reported as a failure, and one that throws must carry the exact message.
  auto expectRefused = [&](auto&& write) {
    try {
      write();
      ADD_FAILURE() << "a write went through";
    } catch (const NotSupportedError& e) {
      EXPECT_STREQ(e.what(), "This dictionary is read-only");
    }
  };
  // Key 2 is new and key 1 exists, so adding, changing, removing or clearing would each show in
  // the final comparison of the map.
  expectRefused([&] { view.Add(2, 20); });
  expectRefused([&] { view.Add(std::pair<int, int>{2, 20}); });
  expectRefused([&] { view.Set(1, 11); });
  expectRefused([&] { view.Remove(1); });
  expectRefused([&] { view.Remove(std::pair<int, int>{1, 10}); });
  expectRefused([&] { view.Clear(); });
  EXPECT_EQ(map, (std::map<int, int>{{1, 10}}));
}

// ---------------------------------------------------------------- frame-time read-out

TEST(DisplayFpsTest, StartsOffAndSettlesOnASteadyFrameTime) {
  Engine engine;
  auto* fps = engine.CreateObject("Fps")->AddComponent<DisplayFps>();
  EXPECT_FALSE(fps->enabled());
  engine.Frame(0.02f);
  EXPECT_EQ(fps->deltaTime, 0) << "off: it does not even measure";

  fps->SetEnabled(true);
  engine.SetTimeScale(0);  // the read-out is real time
  // Each frame closes a tenth of the gap to 0.02 s. Starting from 0, the part left after 300
  // frames is 0.9 to the power of 300, far below the digits shown, and 1 / 0.02 gives 50 fps.
  for (int i = 0; i < 300; ++i) engine.Frame(0.02f);
  EXPECT_EQ(fps->ReadOut(), "20.0 ms (50 fps)");

  // One step moves a tenth of the way.
  fps->deltaTime = 0.02f;
  // From 0.02 towards 0.03 the gap is 0.01, a tenth of it is 0.001, and the result is 0.021.
  engine.Frame(0.03f);
  EXPECT_NEAR(fps->deltaTime, 0.021f, 1e-6f);
}

TEST(DisplayFpsTest, OverlayIsAScreenWideStripTwoHundredthsOfTheHeightInWholePixels) {
  const Screen::State saved = Screen::Save();
  // Two hundredths of 1920 is 38.4, which becomes 38.
  Screen::SetSize(1080, 1920);
  EXPECT_EQ(DisplayFps::OverlayRect(), (PixelRect{0, 0, 1080, 38}));
  // Two hundredths of 999 is 19.98, and the result is 19: the fraction is cut off, not rounded.
  Screen::SetSize(500, 999);
  EXPECT_EQ(DisplayFps::OverlayRect(), (PixelRect{0, 0, 500, 19}));
  EXPECT_EQ(DisplayFps::FontSize(), 19);
  Screen::Restore(saved);
}

class DisplayFpsDrawTest : public testing::RenderTest {};

TEST_F(DisplayFpsDrawTest, DrawsNavyTextInsideTheTopStripOnlyWhenSwitchedOn) {
  camera_->SetBackgroundColor(Color::White());
  auto* fps = engine_.CreateObject("Fps")->AddComponent<DisplayFps>();
  // Counts pixels in rows y0 up to but not including y1 whose blue exceeds both red and green by
  // more than 40. The white background has equal channels and never counts.
  auto navyPixels = [&](int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < width_; ++x) {
        const testing::Rgba p = Pixel(x, y);
        n += p.b > p.r + 40 && p.b > p.g + 40;
      }
    return n;
  };
  const int strip = DisplayFps::OverlayRect().h;
  engine_.Frame(0.02f);
  Draw();
  // The component exists but is still switched off, so the whole picture must be free of text.
  EXPECT_EQ(navyPixels(0, height_), 0);

  fps->SetEnabled(true);
  for (int i = 0; i < 5; ++i) engine_.Frame(0.02f);
  Draw();
  EXPECT_GT(navyPixels(0, strip), 20);
  // A line is taller than its pixel size, so descenders may hang a little below the strip.
  EXPECT_EQ(navyPixels(2 * strip, height_), 0);
}

}  // namespace
}  // namespace tw

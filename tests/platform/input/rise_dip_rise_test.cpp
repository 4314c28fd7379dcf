// The flick that flips a tile: up, a little down while still above the start, up past the
// earlier peak.
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/rise_dip_rise.h"

namespace tw {
namespace {

TEST(RiseDipRise, CompletesOnlyOnARiseAfterADipAboveTheStart) {
  struct Case {
    const char* what;
    std::vector<float> ys;  // one drag from y = 0, the rest at 0
    int completesAt;        // index of the first completing step, or -1
  };
  const Case cases[] = {
      {"up, a little down, up past the peak", {50, 100, 80, 120}, 3},
      {"up, a little down, up but not past the peak", {50, 100, 80, 95}, -1},
      {"straight up", {50, 100, 150, 200}, -1},
      {"down first: nothing rises", {-50, -100, -50, -10}, -1},
      {"up, then down below the start: no dip above it", {100, -20, 120}, -1},
      {"up, a dip, then under the start: the dip was the last move", {100, 60, -10}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RiseDipRise swipe;
    swipe.Begin(0);
    int completed = -1;
    for (int i = 0; i < static_cast<int>(c.ys.size()); ++i)
      if (swipe.Update(c.ys[i], 0) && completed < 0) completed = i;
    EXPECT_EQ(completed, c.completesAt);
  }
}

TEST(RiseDipRise, TheDipIsRememberedIntoTheNextDrag) {
  RiseDipRise swipe;
  swipe.Begin(0);
  EXPECT_FALSE(swipe.Update(100, 0));
  EXPECT_FALSE(swipe.Update(70, 0));  // dipped; the finger lifts here
  swipe.Begin(70);                    // the next drag starts where this one stopped
  EXPECT_TRUE(swipe.Update(90, 0));
  EXPECT_EQ(swipe.maxY, 90);
}

}  // namespace
}  // namespace tw

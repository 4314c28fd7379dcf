#include "platform/physics/stroke_band.h"

#include <deque>

namespace tw {

namespace {

// The unit normal of A→B, or zero for a segment too short to have one.
Vec2 SegmentNormal(Vec2 a, Vec2 b) {
  const Vec2 n{a.y - b.y, b.x - a.x};
  const float len = n.Length();
  return len > 1e-5f ? n / len : Vec2{};
}

}  // namespace

Path2D StrokeBandOutline(std::span<const Vec2> points, float width, int step) {
  const int n = static_cast<int>(points.size());
  if (n < 2) return {};
  if (step < 1) step = 1;
  const float h = width * 0.5f;
  std::deque<Vec2> band;
  auto push = [&](Vec2 a, Vec2 nn) {
    band.push_front(a - nn * h);
    band.push_back(a + nn * h);
  };
  for (int i = 1; i < n - 1; i += step) push(points[i - 1], SegmentNormal(points[i - 1], points[i]));
  const Vec2 a = points[n - 2], b = points[n - 1];
  const Vec2 nn = SegmentNormal(a, b);
  push(a, nn);
  push(b, nn);
  return Path2D(band.begin(), band.end());
}

}  // namespace tw

// Line triangulation: the triangles cover every segment and every join, widths and
// colours run along the line, and sharp turns neither crack nor spike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/line_renderer.h"

namespace tw {
namespace {

// Checks the triangles of BuildLineMesh by sampling rather than by comparing vertex lists, then
// the position handling of LineRenderer. Sample points laid over segments, joins and discs go to
// Covered, which needs one indexed triangle that InTriangle accepts. Vertices are measured the
// other way, against the line, so that a mesh cannot pass by being too large. InTriangle rejects a
// point only when its three cross products differ in sign, so either winding works, and the 1e-6
// slack keeps points on a shared edge from falling between two triangles.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  const float d1 = Vec2::Cross(b - a, p - a), d2 = Vec2::Cross(c - b, p - b), d3 = Vec2::Cross(a - c, p - c);
  const bool neg = d1 < -1e-6f || d2 < -1e-6f || d3 < -1e-6f;
  const bool pos = d1 > 1e-6f || d2 > 1e-6f || d3 > 1e-6f;
  return !(neg && pos);
}

bool Covered(const LineMesh& m, Vec2 p) {
  // Writing i + 2 < size() instead of subtracting from the unsigned size keeps an empty mesh from
  // wrapping round; it simply covers nothing.
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3)
    if (InTriangle(p, m.points[m.indices[i]].xy(), m.points[m.indices[i + 1]].xy(),
                   m.points[m.indices[i + 2]].xy()))
      return true;
  return false;
}

// Turns the unit direction a quarter turn counterclockwise: from (0,0) to (2,0) it gives (0,1),
// the left-hand side. The points must differ, as a zero length has no direction.
Vec2 Normal(Vec2 a, Vec2 b) {
  Vec2 d = (b - a).Normalized();
  return {-d.y, d.x};
}

struct Polyline {
  std::string name;
  std::vector<Vec3> points;
  bool loop;
};

TEST(LineMeshes, CoverEverySegmentAndEveryJoinWithoutSpikes) {
  const float width = 0.4f, h = width / 2;
  const Polyline cases[] = {
      {"straight", {{0, 0}, {3, 0}}, false},
      {"right angle", {{0, 0}, {2, 0}, {2, 2}}, false},
      {"gentle zigzag", {{0, 0}, {1, 0.3f}, {2, 0}, {3, 0.3f}}, false},
      {"sharp hairpin", {{0, 0}, {3, 0}, {0, 0.3f}}, false},
      {"dead reversal", {{0, 0}, {2, 0}, {0, 0}}, false},
      {"square loop", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, true},
      {"triangle loop", {{0, 0}, {2, 0}, {1, 0.2f}}, true},
  };
  for (const Polyline& c : cases) {
    SCOPED_TRACE(c.name);
    LineMesh m = BuildLineMesh(c.points, width, width, Color::White(), Color::White(), c.loop);
    ASSERT_FALSE(m.indices.empty());
    const int n = static_cast<int>(c.points.size());
    const int segments = c.loop ? n : n - 1;
    for (int s = 0; s < segments; ++s) {
      const Vec2 a = c.points[s].xy(), b = c.points[(s + 1) % n].xy();
      const Vec2 nn = Normal(a, b);
      // The bound lies just over 1 so that rounding in the repeated additions does not drop the
      // sample at the far end.
      for (float t = 0; t <= 1.0001f; t += 0.05f)
        for (float off : {-0.95f, -0.5f, 0.0f, 0.5f, 0.95f}) {
          // Offsets stop at 0.95 of the half-width, 0.19 of 0.2, so rounding at the very edge
          // cannot fail a sound mesh.
          const Vec2 p = Vec2::Lerp(a, b, t) + nn * (off * h);
          EXPECT_TRUE(Covered(m, p)) << "segment " << s << " t " << t << " offset " << off;
        }
    }
    // Around each join, the wedge between the two segments' edges is filled.
    for (int i = 0; i < n; ++i) {
      if (!c.loop && (i == 0 || i == n - 1)) continue;
      const Vec2 prev = c.points[(i - 1 + n) % n].xy(), at = c.points[i].xy(),
                 next = c.points[(i + 1) % n].xy();
      const Vec2 nIn = Normal(prev, at), nOut = Normal(at, next);
      for (float s = 0; s <= 1.0001f; s += 0.1f)
        for (float side : {-1.0f, 1.0f}) {
          // Blending the two normals walks the straight chord between the segments' corners, so a
          // plain bevel passes. At the right angle, s = 0.5 and side -1 give (2.095, -0.095), a
          // point on the outer side that neither segment's own rectangle covers.
          const Vec2 p = at + (nIn * s + nOut * (1 - s)) * (0.95f * h * side);
          EXPECT_TRUE(Covered(m, p)) << "join " << i << " s " << s;
        }
    }
    // Miters are limited: no vertex strays further than two half-widths from the line.
    for (const Vec3& v : m.points) {
      float nearest = 1e9f;
      for (const Vec3& p : c.points) nearest = std::min(nearest, Vec2::Distance(v.xy(), p.xy()));
      EXPECT_LE(nearest, 2 * h + 1e-4f);
    }
  }
}

TEST(LineMeshes, RoundLinesCoverADiscAtEveryPointAndNothingBeyondHalfTheWidth) {
  const float width = 0.4f, h = width / 2;
  const Polyline cases[] = {
      {"straight", {{0, 0}, {3, 0}}, false},
      {"right angle left", {{0, 0}, {2, 0}, {2, 2}}, false},
      {"right angle right", {{0, 0}, {2, 0}, {2, -2}}, false},
      {"sharp hairpin", {{0, 0}, {3, 0}, {0, 0.3f}}, false},
      {"square loop", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, true},
  };
  auto toSegment = [](Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 d = b - a;
    // Clamping makes points beyond an end measure to that end: (3.2, 0) against (0,0)-(3,0) gives
    // t = 1 and distance 0.2. Segments need a length, since the divisor is its square.
    const float t = std::clamp(Vec2::Dot(p - a, d) / Vec2::Dot(d, d), 0.f, 1.f);
    return Vec2::Distance(p, a + d * t);
  };
  for (const Polyline& c : cases) {
    SCOPED_TRACE(c.name);
    const LineMesh m = BuildLineMesh(c.points, width, width, Color::White(), Color::White(), c.loop, 8);
    const int n = static_cast<int>(c.points.size());
    for (const Vec3& at : c.points)
      for (int k = 0; k < 16; ++k) {
        const float a = 6.2831853f * k / 16;
        EXPECT_TRUE(Covered(m, at.xy() + Vec2{std::cos(a), std::sin(a)} * (0.95f * h))) << "angle " << a;
      }
    const int segments = c.loop ? n : n - 1;
    for (const Vec3& v : m.points) {
      float nearest = 1e9f;
      for (int s = 0; s < segments; ++s)
        nearest = std::min(nearest, toSegment(v.xy(), c.points[s].xy(), c.points[(s + 1) % n].xy()));
      // A mitred right angle would put its corner about 0.283 from the line, 1.41 half-widths, and
      // fail this limit of 0.2.
      EXPECT_LE(nearest, h + 1e-4f) << "a round line has no corner sticking out";
    }
  }
}

TEST(LineMeshes, WidthAndColourRunFromStartToEndByLength) {
  const Vec3 pts[] = {{0, 0}, {1, 0}, {4, 0}};
  LineMesh m = BuildLineMesh(pts, 0.2f, 1.0f, Color{1, 0, 0, 1}, Color{0, 0, 1, 0}, false);
  ASSERT_EQ(m.points.size(), 6u);  // a pair per point, straight joins need no more
  EXPECT_NEAR(Vec2::Distance(m.points[0].xy(), m.points[1].xy()), 0.2f, 1e-5f);
  // The middle point is 1 of 4 units along, so the width is 0.2 + 0.25 * 0.8 = 0.4 and red is
  // 0.75; interpolating by index would give 0.6 and 0.5.
  EXPECT_NEAR(Vec2::Distance(m.points[2].xy(), m.points[3].xy()), 0.4f, 1e-5f) << "a quarter along";
  EXPECT_NEAR(Vec2::Distance(m.points[4].xy(), m.points[5].xy()), 1.0f, 1e-5f);
  EXPECT_EQ(m.colors[0], (Color{1, 0, 0, 1}));
  EXPECT_NEAR(m.colors[2].r, 0.75f, 1e-5f);
  EXPECT_NEAR(m.colors[2].a, 0.75f, 1e-5f);
  EXPECT_EQ(m.colors[5], (Color{0, 0, 1, 0}));
}

TEST(LineMeshes, RepeatedPointsAreSkippedAndTooFewPointsDrawNothing) {
  const Vec3 one[] = {{1, 1}};
  EXPECT_TRUE(BuildLineMesh(one, 1, 1, {}, {}, false).indices.empty());
  const Vec3 same[] = {{1, 1}, {1, 1}, {1, 1}};
  EXPECT_TRUE(BuildLineMesh(same, 1, 1, {}, {}, true).indices.empty());
  const Vec3 repeated[] = {{0, 0}, {0, 0}, {1, 0}, {1, 0}};
  LineMesh m = BuildLineMesh(repeated, 1, 1, {}, {}, false);
  EXPECT_EQ(m.indices.size(), 6u);
  const Vec3 two[] = {{0, 0}, {1, 0}};
  EXPECT_EQ(BuildLineMesh(two, 1, 1, {}, {}, true).indices.size(), 6u) << "two points make no loop";
}

TEST(LineRenderers, LocalSpacePointsMoveWithTheirObject) {
  Engine engine;
  GameObject* o = engine.CreateObject("line");
  auto* line = o->AddComponent<LineRenderer>();
  line->SetPositions({{0, 0, 0}, {1, 0, 0}});
  o->transform()->SetLocalPosition({2, 3, 0});
  // No call has chosen a space yet, so this relies on world space being the default.
  EXPECT_EQ(line->WorldPositions()[1], (Vec3{1, 0, 0})) << "world space ignores the object";
  line->SetUseWorldSpace(false);
  EXPECT_EQ(line->WorldPositions()[1], (Vec3{3, 3, 0}));
  line->SetPositionCount(3);
  EXPECT_EQ(line->GetPosition(2), (Vec3{}));
  line->SetPosition(5, {1, 1, 1});  // out of range: refused with a log line
  EXPECT_EQ(line->positionCount(), 3);
}

}  // namespace
}  // namespace tw

#include "platform/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/log/log.h"

namespace tw {

namespace {

// Turns sharper than this are bevelled: cos of half the angle between the normals.
constexpr float kMiterLimitCos = 0.5f;  // a turn of 120 degrees, miter at most 2 half-widths

Vec2 Normal(Vec2 d) { return {-d.y, d.x}; }

struct Joint {
  int in[2];   // left, right vertices that end the incoming segment
  int out[2];  // left, right vertices that start the outgoing segment
};

}  // namespace

LineMesh BuildLineMesh(std::span<const Vec3> positions, float startWidth, float endWidth,
                       Color startColor, Color endColor, bool loop, int roundVertices) {
  LineMesh mesh;
  std::vector<Vec3> p;
  p.reserve(positions.size());
  for (const Vec3& q : positions)
    if (p.empty() || (q.xy() - p.back().xy()).SqrLength() > 1e-12f) p.push_back(q);
  if (loop && p.size() > 2 && (p.front().xy() - p.back().xy()).SqrLength() <= 1e-12f) p.pop_back();
  const int n = static_cast<int>(p.size());
  if (n < 2) return mesh;
  loop = loop && n > 2;
  const int segments = loop ? n : n - 1;

  std::vector<float> along(n, 0);
  for (int i = 1; i < n; ++i) along[i] = along[i - 1] + Vec2::Distance(p[i].xy(), p[i - 1].xy());
  float total = along[n - 1];
  if (loop) total += Vec2::Distance(p[n - 1].xy(), p[0].xy());
  auto dir = [&](int s) { return (p[(s + 1) % n].xy() - p[s].xy()).Normalized(); };

  auto add = [&](Vec2 xy, float z, Color c) {
    mesh.points.push_back({xy, z});
    mesh.colors.push_back(c);
    return static_cast<int>(mesh.points.size()) - 1;
  };
  auto tri = [&](int a, int b, int c) { mesh.indices.insert(mesh.indices.end(), {a, b, c}); };
  // A fan around `centre` from vertex `from` (offset `a` from the centre) turning towards `b`,
  // ending on vertex `to`; `sweep` is the signed angle between the two offsets.
  auto arc = [&](int centre, int from, int to, Vec2 a, float sweep, float z, Color c) {
    const Vec2 at = mesh.points[centre].xy();
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 3.14159265f * roundVertices)));
    int prev = from;
    for (int k = 1; k < steps; ++k) {
      const float t = sweep * static_cast<float>(k) / static_cast<float>(steps);
      const float cs = std::cos(t), sn = std::sin(t);
      const int v = add(at + Vec2{a.x * cs - a.y * sn, a.x * sn + a.y * cs}, z, c);
      tri(centre, prev, v);
      prev = v;
    }
    tri(centre, prev, to);
  };
  const bool round = roundVertices > 0;

  std::vector<Joint> joints(n);
  for (int i = 0; i < n; ++i) {
    const float t = total > 0 ? along[i] / total : 0;
    const float h = 0.5f * (startWidth + (endWidth - startWidth) * t);
    const Color c = Color::Lerp(startColor, endColor, t);
    const Vec2 at = p[i].xy();
    const bool hasIn = loop || i > 0, hasOut = loop || i < n - 1;
    const Vec2 nIn = hasIn ? Normal(dir((i - 1 + n) % n)) : Vec2{};
    const Vec2 nOut = hasOut ? Normal(dir(i)) : Vec2{};
    Joint& j = joints[i];
    if (!hasIn || !hasOut) {
      const Vec2 nn = hasIn ? nIn : nOut;
      j.in[0] = j.out[0] = add(at + nn * h, p[i].z, c);
      j.in[1] = j.out[1] = add(at - nn * h, p[i].z, c);
      if (round) {
        // A half disc beyond the end: from the left side round the back to the right side.
        const int centre = add(at, p[i].z, c);
        const float side = hasOut ? 1.f : -1.f;
        arc(centre, j.in[0], j.in[1], nn * h, side * 3.14159265f, p[i].z, c);
      }
      continue;
    }
    const Vec2 sum = nIn + nOut;
    const float len = sum.Length();
    const Vec2 m = len > 1e-6f ? sum / len : Vec2{};
    const float cosHalf = Vec2::Dot(m, nIn);
    if (!round && cosHalf >= kMiterLimitCos) {
      const Vec2 off = m * (h / cosHalf);
      j.in[0] = j.out[0] = add(at + off, p[i].z, c);
      j.in[1] = j.out[1] = add(at - off, p[i].z, c);
      continue;
    }
    // Bevel: each segment ends square at the point, and triangles fill the outer wedge.
    const int centre = add(at, p[i].z, c);
    j.in[0] = add(at + nIn * h, p[i].z, c);
    j.in[1] = add(at - nIn * h, p[i].z, c);
    j.out[0] = add(at + nOut * h, p[i].z, c);
    j.out[1] = add(at - nOut * h, p[i].z, c);
    const float turn = Vec2::Cross(dir((i - 1 + n) % n), dir(i));
    if (round) {
      // The outer wedge becomes an arc between the two segments' ends.
      const float sweep = std::atan2(Vec2::Cross(nIn, nOut), Vec2::Dot(nIn, nOut));
      if (turn <= 0) arc(centre, j.in[0], j.out[0], nIn * h, sweep, p[i].z, c);
      else arc(centre, j.in[1], j.out[1], nIn * -h, sweep, p[i].z, c);
      continue;
    }
    if (turn <= 1e-4f) tri(centre, j.in[0], j.out[0]);   // turning right: the left is outside
    if (turn >= -1e-4f) tri(centre, j.in[1], j.out[1]);  // turning left: the right is outside
  }
  for (int s = 0; s < segments; ++s) {
    const Joint& a = joints[s];
    const Joint& b = joints[(s + 1) % n];
    tri(a.out[0], b.in[0], b.in[1]);
    tri(a.out[0], b.in[1], a.out[1]);
  }
  return mesh;
}

void LineRenderer::SetPositionCount(int count) {
  if (count < 0) {
    log::Error("a line cannot have {} points", count);
    count = 0;
  }
  positions_.resize(static_cast<std::size_t>(count));
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    log::Error("line point {} does not exist (the line has {})", index, positionCount());
    return {};
  }
  return positions_[index];
}

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index < 0 || index >= positionCount()) {
    log::Error("line point {} does not exist (the line has {})", index, positionCount());
    return;
  }
  positions_[index] = position;
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
  if (useWorldSpace_) return positions_;
  const Affine m = transform()->localToWorld();
  std::vector<Vec3> out;
  out.reserve(positions_.size());
  for (const Vec3& p : positions_) out.push_back(m.Point(p));
  return out;
}

void LineRenderer::Draw(DrawContext& context) {
  if (positions_.size() < 2) return;
  const std::vector<Vec3> world = WorldPositions();
  LineMesh mesh = BuildLineMesh(world, startWidth_, endWidth_, startColor_, endColor_, loop_, roundVertices_);
  if (mesh.indices.empty()) return;
  std::vector<Vertex> v;
  v.reserve(mesh.points.size());
  for (std::size_t i = 0; i < mesh.points.size(); ++i)
    v.push_back(DrawContext::MakeVertex(context.ToPixel(mesh.points[i]), mesh.colors[i]));
  context.DrawTriangles(nullptr, v, mesh.indices);
}

}  // namespace tw

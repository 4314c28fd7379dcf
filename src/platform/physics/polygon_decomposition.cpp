/*
 * Turns outlines that may cross themselves, nest or overlap into small convex polygons. Points are
 * scaled to integers, so that orientation tests are exact, and Clipper resolves them into a tree
 * of outer contours, holes and islands. Regions with holes are cut until they are plain outlines;
 * each is then triangulated by ear clipping, and the triangles are merged back while they stay
 * convex and within the corner limit. Triangles and merged pieces are lists of indices into one
 * outline, so that outline must not change between triangulating and converting back to floats.
 */
#include "platform/physics/polygon_decomposition.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <map>

namespace tw {

namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using IntPath = ClipperLib::Path;
using IntPaths = ClipperLib::Paths;

// Orientation of a, b, c: exact, as coordinates stay below 2^30 and products below 2^62.
cInt Cross(const IntPoint& a, const IntPoint& b, const IntPoint& c) {
  // Positive for a left turn, zero for collinear points: (0,0), (2,0), (0,3) gives 2*3 - 0*0 = 6.
  return (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
}

bool InTriangle(const IntPoint& p, const IntPoint& a, const IntPoint& b, const IntPoint& c) {
  // Needs a counter-clockwise triangle. Points on an edge count as inside, so a corner touching
  // the new diagonal also blocks an ear.
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

bool SamePoint(const IntPoint& a, const IntPoint& b) { return a.X == b.X && a.Y == b.Y; }

// Ear clipping of a simple counter-clockwise polygon. Collinear corners and spikes are
// dropped without a triangle, as they cover no area.
std::vector<std::vector<int>> Triangulate(const IntPath& poly) {
  std::vector<std::vector<int>> tris;
  std::vector<int> ring(poly.size());
  for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
  std::size_t cursor = 0;
  std::size_t misses = 0;
  while (ring.size() > 3) {
    const std::size_t n = ring.size();
    // The cursor stays put after a removal, so the corner that slides into this place is tried
    // next. It moves on only after a miss.
    const std::size_t i = cursor % n;
    const int ip = ring[(i + n - 1) % n], ic = ring[i], in = ring[(i + 1) % n];
    const IntPoint &a = poly[ip], &b = poly[ic], &c = poly[in];
    const cInt turn = Cross(a, b, c);
    bool ear = false;
    if (turn == 0) {
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      misses = 0;
      continue;
    }
    if (turn > 0) {
      ear = true;
      for (int j : ring) {
        if (j == ip || j == ic || j == in) continue;
        const IntPoint& p = poly[j];
        // A vertex repeated at the same place would count as inside and block a valid ear, so
        // coincident points are skipped by position, not just by index.
        if (SamePoint(p, a) || SamePoint(p, b) || SamePoint(p, c)) continue;
        if (InTriangle(p, a, b, c)) {
          ear = false;
          break;
        }
      }
    }
    // A ring that has no ear left is not simple after all; cut a convex corner anyway so
    // the loop always ends, at the price of a small overlap.
    if (ear || (misses > n && turn > 0)) {
      tris.push_back({ip, ic, in});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      misses = 0;
    } else {
      ++cursor;
      if (++misses > 2 * n) break;  // only reflex corners: no area left to cover
    }
  }
  // The last three corners may be collinear; they then cover nothing and are dropped.
  if (ring.size() == 3 && Cross(poly[ring[0]], poly[ring[1]], poly[ring[2]]) > 0)
    tris.push_back(ring);
  return tris;
}

// Greedy merging of neighbouring convex pieces across shared diagonals while the union stays
// convex and small enough.
std::vector<std::vector<int>> MergeConvex(const IntPath& poly, std::vector<std::vector<int>> pieces,
                                          int maxVertices) {
  // Neighbours that are both counter-clockwise run along their shared edge in opposite directions,
  // so the piece across u to v is found under v to u.
  std::map<std::pair<int, int>, int> owner;  // directed edge -> piece
  auto index = [&](int p) {
    const auto& v = pieces[p];
    for (std::size_t k = 0; k < v.size(); ++k) owner[{v[k], v[(k + 1) % v.size()]}] = p;
  };
  for (int p = 0; p < static_cast<int>(pieces.size()); ++p) index(p);
  std::vector<bool> alive(pieces.size(), true);

  auto tryMerge = [&](int p) {
    auto& P = pieces[p];
    for (std::size_t k = 0; k < P.size(); ++k) {
      const int u = P[k], v = P[(k + 1) % P.size()];
      auto it = owner.find({v, u});
      if (it == owner.end() || it->second == p || !alive[it->second]) continue;
      const int q = it->second;
      const auto& Q = pieces[q];
      // The two ends of the shared edge are in both pieces and count once: two triangles make 3 +
      // 3 - 2 = 4 corners.
      if (static_cast<int>(P.size() + Q.size()) - 2 > maxVertices) continue;
      // P walked from v round to u, then Q from after u round to before v.
      std::vector<int> merged;
      // For a square split into {3,0,1} and {1,2,3}, the shared edge runs from u = 1 to v = 3. P
      // gives 3, 0, 1, Q adds only 2, and the result is {3,0,1,2}.
      const std::size_t kv = (k + 1) % P.size();
      for (std::size_t s = 0; s < P.size(); ++s) merged.push_back(P[(kv + s) % P.size()]);
      const std::size_t qu = static_cast<std::size_t>(std::find(Q.begin(), Q.end(), u) - Q.begin());
      for (std::size_t s = 1; s + 1 < Q.size(); ++s) merged.push_back(Q[(qu + s) % Q.size()]);
      const std::size_t m = merged.size();
      bool convex = true;
      for (std::size_t s = 0; s < m && convex; ++s)
        convex = Cross(poly[merged[(s + m - 1) % m]], poly[merged[s]], poly[merged[(s + 1) % m]]) >= 0;
      if (!convex) continue;
      alive[q] = false;
      // Both pieces' edges must go before the merged one is indexed, or the vanished diagonal
      // would still name an owner. P's edges have to be read before it is overwritten.
      for (std::size_t s = 0; s < Q.size(); ++s) owner.erase({Q[s], Q[(s + 1) % Q.size()]});
      for (std::size_t s = 0; s < P.size(); ++s) owner.erase({P[s], P[(s + 1) % P.size()]});
      P = std::move(merged);
      index(p);
      return true;
    }
    return false;
  };
  // Each merge can open new ones, so a piece grows until no neighbour fits before the next piece
  // is tried.
  for (int p = 0; p < static_cast<int>(pieces.size()); ++p)
    if (alive[p])
      while (tryMerge(p)) {
      }
  std::vector<std::vector<int>> out;
  for (std::size_t p = 0; p < pieces.size(); ++p)
    if (alive[p]) out.push_back(std::move(pieces[p]));
  return out;
}

// Cuts a region with holes by vertical lines through its holes until no piece has one.
void CollectSimple(const ClipperLib::PolyNode& outer, IntPaths& out, int depth = 0) {
  std::vector<const ClipperLib::PolyNode*> holes;
  for (const ClipperLib::PolyNode* c : outer.Childs)
    if (c->IsHole()) holes.push_back(c);
  // Past the depth limit the contour is taken with its holes filled in, which bounds the
  // recursion.
  if (holes.empty() || depth > 64) {
    out.push_back(outer.Contour);
  } else {
    cInt minX = outer.Contour[0].X, maxX = minX, minY = outer.Contour[0].Y, maxY = minY;
    for (const IntPoint& p : outer.Contour) {
      minX = std::min(minX, p.X), maxX = std::max(maxX, p.X);
      minY = std::min(minY, p.Y), maxY = std::max(maxY, p.Y);
    }
    cInt hMin = holes[0]->Contour[0].X, hMax = hMin;
    for (const IntPoint& p : holes[0]->Contour) hMin = std::min(hMin, p.X), hMax = std::max(hMax, p.X);
    // Cutting through the middle of the first hole opens it into the outline on both sides: a hole
    // from x = 10 to 20 is cut at 15.
    const cInt cut = hMin + (hMax - hMin) / 2;
    IntPaths region{outer.Contour};
    for (const auto* h : holes) region.push_back(h->Contour);
    for (int side = 0; side < 2; ++side) {
      // The extra unit keeps the rectangle's outer sides clear of the contour, so only the cut
      // itself trims the region.
      const cInt x0 = side == 0 ? minX - 1 : cut, x1 = side == 0 ? cut : maxX + 1;
      IntPath rect{{x0, minY - 1}, {x1, minY - 1}, {x1, maxY + 1}, {x0, maxY + 1}};
      ClipperLib::Clipper c;
      c.AddPaths(region, ClipperLib::ptSubject, true);
      c.AddPath(rect, ClipperLib::ptClip, true);
      ClipperLib::PolyTree tree;
      // Even-odd counts a point in a hole twice, once for the contour and once for the hole, so it
      // is empty whichever way the holes wind.
      c.Execute(ClipperLib::ctIntersection, tree, ClipperLib::pftEvenOdd, ClipperLib::pftNonZero);
      for (const ClipperLib::PolyNode* n : tree.Childs) CollectSimple(*n, out, depth + 1);
    }
  }
  // Islands inside the holes are regions of their own.
  for (const auto* h : holes)
    for (const ClipperLib::PolyNode* island : h->Childs) CollectSimple(*island, out, depth);
}

}  // namespace

// Shoelace sum, positive for counter-clockwise paths: the unit square from (0,0) sums to 2 and
// gives 1. An empty path gives 0.
float SignedArea(const Path2D& path) {
  double a = 0;
  for (std::size_t i = 0, n = path.size(); i < n; ++i) {
    const Vec2 p = path[i], q = path[(i + 1) % n];
    a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return static_cast<float>(a * 0.5);
}

std::vector<Path2D> DecomposeToConvex(const std::vector<Path2D>& paths, int maxVertices) {
  maxVertices = std::max(3, maxVertices);
  double extent = 0;
  for (const Path2D& p : paths)
    for (Vec2 v : p) {
      // One non-finite coordinate empties the whole result, not just its own path.
      if (!std::isfinite(v.x) || !std::isfinite(v.y)) return {};
      extent = std::max({extent, std::fabs(static_cast<double>(v.x)), std::fabs(static_cast<double>(v.y))});
    }
  // No points, or all of them at the origin: there is no area, and the scale below would divide by
  // zero.
  if (extent <= 0) return {};
  // Integer coordinates up to 2^29 keep every orientation product exact.
  const double scale = static_cast<double>(1 << 29) / extent;

  IntPaths filled;
  for (const Path2D& p : paths) {
    if (p.size() < 3) continue;
    IntPath ip;
    ip.reserve(p.size());
    for (Vec2 v : p) ip.push_back({static_cast<cInt>(std::llround(v.x * scale)), static_cast<cInt>(std::llround(v.y * scale))});
    IntPaths simple;
    // Each outline is resolved alone under the non-zero rule, so parts it winds around twice in
    // the same direction stay solid.
    ClipperLib::SimplifyPolygon(ip, simple, ClipperLib::pftNonZero);
    filled.insert(filled.end(), simple.begin(), simple.end());
  }
  if (filled.empty()) return {};
  ClipperLib::Clipper clipper;
  clipper.AddPaths(filled, ClipperLib::ptSubject, true);
  ClipperLib::PolyTree tree;
  // Across outlines the rule is even-odd: a square inside another becomes a hole, a third inside
  // that an island, whatever their winding.
  clipper.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);

  IntPaths simple;
  for (const ClipperLib::PolyNode* n : tree.Childs) CollectSimple(*n, simple);

  std::vector<Path2D> out;
  for (IntPath& poly : simple) {
    // Cleaning drops nearly coincident and nearly collinear vertices, which can leave a sliver
    // with fewer than three.
    ClipperLib::CleanPolygon(poly);
    if (poly.size() < 3) continue;
    // Ear clipping takes left turns as convex, so a clockwise outline would yield no triangles.
    if (!ClipperLib::Orientation(poly)) ClipperLib::ReversePath(poly);
    for (const auto& piece : MergeConvex(poly, Triangulate(poly), maxVertices)) {
      Path2D p;
      p.reserve(piece.size());
      for (int i : piece)
        p.push_back({static_cast<float>(poly[i].X / scale), static_cast<float>(poly[i].Y / scale)});
      out.push_back(std::move(p));
    }
  }
  return out;
}

}  // namespace tw

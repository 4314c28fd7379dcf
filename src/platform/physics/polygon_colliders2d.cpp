/*
 * Holds closed outlines and open polylines and copies them into the geometry that solver fixtures
 * are built from. A change to the outlines is split into convex pieces at once, and those pieces,
 * not the outlines, go out. Polylines need no splitting.
 */
#include "platform/physics/polygon_colliders2d.h"

#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"

namespace tw {

const Path2D& PolygonCollider2D::GetPath(int index) const {
  // Static, so the reference returned for a bad index stays valid.
  static const Path2D kNone;
  if (index < 0 || index >= pathCount()) {
    log::Error("polygon collider on '{}' has no path {}", gameObject() ? gameObject()->Path() : "", index);
    return kNone;
  }
  return paths_[index];
}

void PolygonCollider2D::SetPath(int index, Path2D points) {
  // An index equal to the count appends: with one path, 1 adds a second and 2 is refused.
  if (index == pathCount()) {
    paths_.push_back(std::move(points));
  } else if (index >= 0 && index < pathCount()) {
    paths_[index] = std::move(points);
  } else {
    log::Error("polygon collider on '{}' has no path {} to set", gameObject() ? gameObject()->Path() : "", index);
    return;
  }
  Rebuild();
}

void PolygonCollider2D::SetPathCount(int count) {
  paths_.resize(static_cast<std::size_t>(std::max(0, count)));
  Rebuild();
}

void PolygonCollider2D::SetPaths(std::vector<Path2D> paths) {
  paths_ = std::move(paths);
  Rebuild();
}

void PolygonCollider2D::Rebuild() {
  pieces_ = DecomposeToConvex(paths_, b2_maxPolygonVertices);
  ShapeChanged();
}

void PolygonCollider2D::BuildGeometry(ColliderGeometry& out) const {
  // The offset goes onto copies; the stored pieces stay unshifted, so they don't depend on it.
  const Vec2 o = offset();
  for (const Path2D& piece : pieces_) {
    Path2D p = piece;
    for (Vec2& v : p) v += o;
    out.polygons.push_back(std::move(p));
  }
}

bool EdgeCollider2D::SetPoints(Path2D points) {
  // A refused list leaves the old points and shape untouched.
  if (points.size() < 2) {
    log::Error("edge collider on '{}' needs at least two points, got {}", gameObject() ? gameObject()->Path() : "",
               points.size());
    return false;
  }
  points_ = std::move(points);
  ShapeChanged();
  return true;
}

void EdgeCollider2D::BuildGeometry(ColliderGeometry& out) const {
  Path2D chain = points_;
  for (Vec2& p : chain) p += offset();
  out.chains.push_back(std::move(chain));
}

}  // namespace tw

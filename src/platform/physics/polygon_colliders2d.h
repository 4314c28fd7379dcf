#pragma once
// Polygon and edge colliders: shapes given as point lists.
#include <vector>

#include "platform/physics/collider2d.h"
#include "platform/physics/polygon_decomposition.h"

namespace tw {

/// One or more closed outlines. Concave and self-crossing outlines are accepted: they are
/// cleaned and split into convex pieces once per change, not per step.
class PolygonCollider2D final : public Collider2D {
 public:
  int pathCount() const { return static_cast<int>(paths_.size()); }
  const Path2D& GetPath(int index) const;
  /// Out-of-range indexes are logged and ignored, except pathCount(), which adds a path.
  void SetPath(int index, Path2D points);
  void SetPathCount(int count);
  void SetPaths(std::vector<Path2D> paths);
  /// The convex pieces in local space, as last built.
  const std::vector<Path2D>& pieces() const { return pieces_; }
  std::string_view TypeName() const override { return "PolygonCollider2D"; }

 protected:
  void BuildGeometry(ColliderGeometry& out) const override;

 private:
  void Rebuild();
  std::vector<Path2D> paths_{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
  std::vector<Path2D> pieces_ = paths_;
};

/// An open chain of segments, solid from both sides.
class EdgeCollider2D final : public Collider2D {
 public:
  const Path2D& points() const { return points_; }
  /// Needs at least two points; fewer are refused with a logged error.
  bool SetPoints(Path2D points);
  std::string_view TypeName() const override { return "EdgeCollider2D"; }

 protected:
  void BuildGeometry(ColliderGeometry& out) const override;

 private:
  Path2D points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace tw

/*
 * Turns box, circle and capsule settings into the circles and convex polygons of a collider's
 * geometry, placed around offset(). The setters bring their input into range, return early when
 * nothing changes, and otherwise store the value before calling ShapeChanged. BuildGeometry reads
 * the stored fields and appends to the lists it is given.
 */
#include "platform/physics/primitive_colliders2d.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/physics_world.h"

namespace tw {

namespace {
// Takes half extents and lists the corners counter-clockwise from the lower left.
Path2D Box(Vec2 center, Vec2 half) {
  return {center + Vec2{-half.x, -half.y}, center + Vec2{half.x, -half.y}, center + Vec2{half.x, half.y},
          center + Vec2{-half.x, half.y}};
}
Vec2 Abs(Vec2 v) { return {std::fabs(v.x), std::fabs(v.y)}; }
}  // namespace

void BoxCollider2D::SetSize(Vec2 size) {
  size = Abs(size);
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::SetEdgeRadius(float radius) {
  radius = std::max(0.0f, radius);
  if (radius == edgeRadius_) return;
  edgeRadius_ = radius;
  ShapeChanged();
}

void BoxCollider2D::BuildGeometry(ColliderGeometry& out) const {
  out.polygons.push_back(Box(offset(), size_ * 0.5f));
  out.polygonRadius = edgeRadius_;
}

void CircleCollider2D::SetRadius(float radius) {
  radius = std::fabs(radius);
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::BuildGeometry(ColliderGeometry& out) const { out.circles.push_back({offset(), radius_}); }

void CapsuleCollider2D::SetSize(Vec2 size) {
  size = Abs(size);
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
  if (direction == direction_) return;
  direction_ = direction;
  ShapeChanged();
}

void CapsuleCollider2D::BuildGeometry(ColliderGeometry& out) const {
  const bool vertical = direction_ == CapsuleDirection2D::Vertical;
  const float width = vertical ? size_.x : size_.y;
  const float length = vertical ? size_.y : size_.x;
  const float r = width * 0.5f;
  // The default vertical size {0.5, 1} gives r = 0.25 and half = 0.25: circles at y = ±0.25 with a
  // 0.5 by 0.5 box between them, 1 tall in total. When the length does not exceed the width, half
  // is 0 and a single circle as wide as the width remains.
  const float half = std::max(0.0f, length * 0.5f - r);
  const Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
  // Two end circles and the box between their centres.
  out.circles.push_back({offset() + axis * half, r});
  if (half > 0) {
    out.circles.push_back({offset() - axis * half, r});
    out.polygons.push_back(Box(offset(), vertical ? Vec2{r, half} : Vec2{half, r}));
  }
}

}  // namespace tw

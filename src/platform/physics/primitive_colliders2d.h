#pragma once
// Box, circle and capsule colliders.
#include "platform/physics/collider2d.h"

namespace tw {

class BoxCollider2D final : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  /// Rounds the corners: the box grows by this much on every side.
  float edgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float radius);
  std::string_view TypeName() const override { return "BoxCollider2D"; }

 protected:
  void BuildGeometry(ColliderGeometry& out) const override;

 private:
  Vec2 size_{1, 1};
  float edgeRadius_ = 0;
};

class CircleCollider2D final : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  std::string_view TypeName() const override { return "CircleCollider2D"; }

 protected:
  void BuildGeometry(ColliderGeometry& out) const override;

 private:
  float radius_ = 0.5f;
};

enum class CapsuleDirection2D { Vertical, Horizontal };

/// A box with round ends: size is the whole extent, the ends' radius half the thinner side.
class CapsuleCollider2D final : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  CapsuleDirection2D direction() const { return direction_; }
  void SetDirection(CapsuleDirection2D direction);
  std::string_view TypeName() const override { return "CapsuleCollider2D"; }

 protected:
  void BuildGeometry(ColliderGeometry& out) const override;

 private:
  Vec2 size_{0.5f, 1};
  CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace tw

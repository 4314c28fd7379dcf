#pragma once
// Collider2D: the shape of an object in the 2D physics world, and what a contact reports.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/bounds.h"
#include "platform/math/vec.h"
#include "platform/physics/physics_material2d.h"

class b2Fixture;

namespace tw {

class Rigidbody2D;
struct ColliderGeometry;
struct PhysicsBody;

/// One point where two colliders touch, in world space.
struct ContactPoint2D {
  Vec2 point;
  /// Points from the other collider towards the receiver's own.
  Vec2 normal;
  /// Negative while the shapes overlap.
  float separation = 0;
};

/// What a collision callback receives. The colliders are weak: a callback that destroys an
/// object finds its entries empty afterwards, never dangling.
struct Collision2D {
  Ref<Collider2D> collider;       // the other object's collider
  Ref<Collider2D> otherCollider;  // the receiver's own collider
  Ref<Rigidbody2D> rigidbody;     // the other collider's body, empty for a static collider
  Ref<Rigidbody2D> otherRigidbody;
  std::vector<ContactPoint2D> contacts;  // empty on exit
  /// The receiver's velocity minus the other's, as the contact began (enter) or now.
  Vec2 relativeVelocity;

  GameObject* gameObject() const;  // the other object
  Transform* transform() const;
  int contactCount() const { return static_cast<int>(contacts.size()); }
};

/// Base of every 2D shape. Geometry is given in the object's local units and follows the
/// transform's scale, so a collider on a UI object is sized in canvas units.
/// A collider joins the body of the nearest Rigidbody2D on its object or a parent; without
/// one it is static.
/// Lifetime: a component; its fixtures live while it is active and enabled.
class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  /// Mass per unit of area, for bodies that take their mass from their shapes.
  float density() const { return density_; }
  void SetDensity(float density);
  /// The collider's own material; without one the body's, without that the default.
  const PhysicsMaterialRef& sharedMaterial() const { return material_; }
  void SetSharedMaterial(PhysicsMaterialRef material);

  /// The body this collider moves with, or null for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  /// World box around the shape (z: the object's plane, zero thickness). Empty while inactive.
  Bounds bounds() const;
  bool OverlapPoint(Vec2 worldPoint) const;
  /// In the physics world now: active, enabled and with at least one valid piece.
  bool inWorld() const { return !fixtures_.empty(); }
  int shapeCount() const { return static_cast<int>(fixtures_.size()); }
  /// World-space outlines of the pieces, for debug drawing, checks and cutting: polygons as
  /// they are, round pieces (circles, a capsule's ends) as polygons of kRoundPieceSides corners.
  std::vector<std::vector<Vec2>> WorldPolygons() const;
  static constexpr int kRoundPieceSides = 32;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// The shape in the object's local space, offset included. Polygons must be convex
  /// with at most 8 corners.
  virtual void BuildGeometry(ColliderGeometry& out) const = 0;
  /// Geometry changed: rebuilds the fixtures now when the collider is in the world.
  void ShapeChanged();

 private:
  friend class Physics2D;
  friend class Rigidbody2D;
  friend struct PhysicsWorld;

  bool isTrigger_ = false;
  Vec2 offset_{};
  float density_ = 1;
  PhysicsMaterialRef material_;

  // Kept by the physics world.
  PhysicsBody* body_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  // What each fixture was built from, in the body's frame: a fixture whose piece comes out the
  // same on a rebuild is kept.
  std::vector<std::vector<float>> pieces_;
  std::array<float, 6> frame_{};  // collider-local to body-local map the fixtures were built with
  // The transform version and body pose at which the frame above last still matched.
  static constexpr std::uint64_t kNeverChecked = ~std::uint64_t{0};
  std::uint64_t checkedTransform_ = kNeverChecked;
  std::uint64_t checkedPose_ = kNeverChecked;
  // The physics hooks of the objects that hear about this collider, as of step `heardStamp_`.
  mutable std::uint64_t heardStamp_ = 0;
  mutable std::uint8_t heard_ = 0;
  int layer_ = 0;
  std::uint32_t materialRevision_ = 0;
  const PhysicsMaterial2D* materialUsed_ = nullptr;
  bool registered_ = false;
};

}  // namespace tw

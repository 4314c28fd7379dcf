#pragma once
// Rigidbody2D: puts an object under the physics simulation.
#include <cstdint>
#include <optional>

#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/physics/physics_material2d.h"

namespace tw {

struct PhysicsBody;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// Bit flags: freeze the body along world x, world y, or its rotation.
enum RigidbodyConstraints2D : std::uint32_t {
  kConstraintsNone = 0,
  kFreezePositionX = 1,
  kFreezePositionY = 2,
  kFreezeRotation = 4,
  kFreezePosition = kFreezePositionX | kFreezePositionY,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

enum class ForceMode2D { Force, Impulse };

/// Settings are kept while the body is out of the world (inactive object) and applied when
/// it enters. Angles are in degrees, as on transforms.
/// Lifetime: a component; its body lives while it is active and enabled.
class Rigidbody2D final : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  std::uint32_t constraints() const { return constraints_; }
  void SetConstraints(std::uint32_t constraints);
  bool freezeRotation() const { return constraints_ & kFreezeRotation; }
  void SetFreezeRotation(bool freeze);

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  /// Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  /// With automatic mass, the sum of the colliders' density times area.
  float mass() const;
  /// Switches automatic mass off.
  void SetMass(float mass);
  bool useAutoMass() const { return useAutoMass_; }
  void SetUseAutoMass(bool on);
  /// In the body's own frame (position and rotation, no scale).
  Vec2 centerOfMass() const;
  /// Pins the centre of mass; ResetCenterOfMass hands it back to the shapes.
  void SetCenterOfMass(Vec2 local);
  void ResetCenterOfMass();
  Vec2 worldCenterOfMass() const;
  float inertia() const;

  const PhysicsMaterialRef& sharedMaterial() const { return material_; }
  void SetSharedMaterial(PhysicsMaterialRef material);

  /// Forces act over the next step; impulses change the velocity at once.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddRelativeForce(Vec2 localForce, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  /// Body pose in the world (the transform follows after each step).
  Vec2 position() const;
  float rotation() const;
  /// Moves the body through the next step, sweeping (not teleporting) so it pushes what is
  /// in its way; meant for kinematic bodies.
  void MovePosition(Vec2 position);
  void MoveRotation(float degrees);

  /// A body that is not simulated leaves the world: no contacts, no queries.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);
  bool IsSleeping() const;
  bool IsAwake() const { return !IsSleeping(); }
  void Sleep();
  void WakeUp();
  /// Continuous collision against other moving bodies (fast, small bodies).
  bool bullet() const { return bullet_; }
  void SetBullet(bool on);

  /// The body is in the physics world now.
  bool inWorld() const { return body_ != nullptr; }
  std::string_view TypeName() const override { return "Rigidbody2D"; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics2D;
  friend struct PhysicsWorld;
  friend class Collider2D;
  void ApplyMass();
  void ApplySettings();
  bool Live(const char* what) const;

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  float gravityScale_ = 1;
  std::uint32_t constraints_ = kConstraintsNone;
  float drag_ = 0, angularDrag_ = 0.05f;
  float mass_ = 1;
  bool useAutoMass_ = false;
  std::optional<Vec2> centerOfMass_;
  PhysicsMaterialRef material_;
  bool simulated_ = true;
  bool bullet_ = false;
  Vec2 velocity_{};          // kept while out of the world
  float angularVelocity_ = 0;

  PhysicsBody* body_ = nullptr;
  std::optional<Vec2> movePosition_;
  std::optional<float> moveRotation_;
};

}  // namespace tw

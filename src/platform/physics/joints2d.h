#pragma once
// Joints between a Rigidbody2D and another body or a fixed point in the world.
#include "platform/core/component.h"
#include "platform/math/vec.h"

class b2Joint;
class b2Body;
class b2World;

namespace tw {

class Rigidbody2D;

/// Needs a Rigidbody2D on its own object. Without a connected body it holds on to the world.
/// The joint is built at the first step where both bodies are in the world and rebuilt
/// when a body re-enters; a joint whose connected body was destroyed stays broken.
/// Lifetime: a component; the solver's joint lives while both are in the world.
class Joint2D : public Component {
 public:
  ~Joint2D() override;
  Rigidbody2D* connectedBody() const { return connected_.get(); }
  void SetConnectedBody(Rigidbody2D* body);
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool on);
  Rigidbody2D* attachedRigidbody() const;
  bool inWorld() const { return joint_ != nullptr; }
  /// Force the joint applied over the last step, in newtons.
  Vec2 reactionForce() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual b2Joint* Create(b2World& world, b2Body& self, b2Body& other) = 0;
  /// Settings changed: rebuild the joint (at once when it exists).
  void Rebuild();
  b2Joint* joint() const { return joint_; }
  /// A point given in this object's local space, in world space.
  Vec2 WorldAnchor(Vec2 local) const;

 private:
  friend struct PhysicsWorld;
  void Destroy();
  Ref<Rigidbody2D> connected_;
  bool hadConnected_ = false;
  bool enableCollision_ = false;
  b2Joint* joint_ = nullptr;
  bool registered_ = false;
};

/// Pulls a point of the body towards a target in the world, like a spring with a force cap.
class TargetJoint2D final : public Joint2D {
 public:
  /// The pulled point, in this object's local space.
  Vec2 anchor() const { return anchor_; }
  void SetAnchor(Vec2 local);
  Vec2 target() const { return target_; }
  void SetTarget(Vec2 world);
  float maxForce() const { return maxForce_; }
  void SetMaxForce(float force);
  float frequency() const { return frequency_; }
  void SetFrequency(float hertz);
  float dampingRatio() const { return damping_; }
  void SetDampingRatio(float ratio);
  std::string_view TypeName() const override { return "TargetJoint2D"; }
  void Awake() override;

 protected:
  b2Joint* Create(b2World& world, b2Body& self, b2Body& other) override;

 private:
  void ApplyTuning();
  Vec2 anchor_{};
  Vec2 target_{};
  bool targetSet_ = false;
  float maxForce_ = 1000;
  float frequency_ = 5;
  float damping_ = 1;
};

struct JointAngleLimits2D {
  float min = 0, max = 360;  // degrees from the pose at creation, counter-clockwise
};
struct JointMotor2D {
  float motorSpeed = 0;  // degrees per second, counter-clockwise relative to the connected body
  float maxMotorTorque = 10000;
};

/// A joint that holds a point of this body to a point of the connected one.
class AnchoredJoint2D : public Joint2D {
 public:
  /// In this object's local space.
  Vec2 anchor() const { return anchor_; }
  void SetAnchor(Vec2 local);
  /// In the connected body's local space, or the world without one. With
  /// autoConfigureConnectedAnchor it is set from the anchor when the joint is built.
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vec2 anchor);
  bool autoConfigureConnectedAnchor() const { return autoConnected_; }
  void SetAutoConfigureConnectedAnchor(bool on);

 protected:
  explicit AnchoredJoint2D(bool autoConnect) : autoConnected_(autoConnect) {}
  /// The anchor in world space, with the connected anchor configured from it when asked.
  Vec2 ResolveAnchors(const b2Body& other);

 private:
  Vec2 anchor_{}, connectedAnchor_{};
  bool autoConnected_;
};

/// Lets the two bodies turn about a shared point.
class HingeJoint2D final : public AnchoredJoint2D {
 public:
  /// The connected anchor is configured from the anchor unless switched off.
  HingeJoint2D() : AnchoredJoint2D(true) {}
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool on);
  JointMotor2D motor() const { return motor_; }
  void SetMotor(JointMotor2D motor);
  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool on);
  JointAngleLimits2D limits() const { return limits_; }
  void SetLimits(JointAngleLimits2D limits);
  /// Degrees of this body relative to the connected one since the joint was built.
  float jointAngle() const;
  std::string_view TypeName() const override { return "HingeJoint2D"; }

 protected:
  b2Joint* Create(b2World& world, b2Body& self, b2Body& other) override;

 private:
  bool useMotor_ = false, useLimits_ = false;
  JointMotor2D motor_;
  JointAngleLimits2D limits_;
};

/// Keeps two points at a distance; with maxDistanceOnly it is a rope (slack allowed).
class DistanceJoint2D final : public AnchoredJoint2D {
 public:
  /// The connected anchor starts at the connected body's origin (the world's without one).
  DistanceJoint2D() : AnchoredJoint2D(false) {}
  float distance() const { return distance_; }
  void SetDistance(float distance);
  /// Measure the distance when the joint is built (on by default).
  bool autoConfigureDistance() const { return autoDistance_; }
  void SetAutoConfigureDistance(bool on);
  bool maxDistanceOnly() const { return maxDistanceOnly_; }
  void SetMaxDistanceOnly(bool on);
  std::string_view TypeName() const override { return "DistanceJoint2D"; }

 protected:
  b2Joint* Create(b2World& world, b2Body& self, b2Body& other) override;

 private:
  float distance_ = 1;
  bool autoDistance_ = true;
  bool maxDistanceOnly_ = false;
};

}  // namespace tw

/*
 * Joint components that keep their settings in fields and turn them into Box2D joints through
 * their Create overrides. Enabling a component registers it with the engine's physics world, and
 * disabling it takes it out again. Setters store the value first, then either adjust the live
 * joint in place or call Rebuild, which destroys the joint and asks the world for a new one. The
 * joint pointer is null while no solver joint exists, so a setting made then simply waits for
 * Create.
 */
#include "platform/physics/joints2d.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"

namespace tw {

Joint2D::~Joint2D() = default;

void Joint2D::OnEnable() {
  if (!attachedRigidbody())
    log::Error("{} on '{}' needs a Rigidbody2D on the same object", TypeName(), gameObject()->Path());
  Physics2D::Of(engine()).world().AddJoint(*this);
}

void Joint2D::OnDisable() {
  // Physics2D::Of adds the physics system when there is none, so leaving uses the lookup that may
  // return null instead.
  if (PhysicsWorld* w = ExistingWorld(engine())) w->RemoveJoint(*this);
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return gameObject()->GetComponent<Rigidbody2D>(); }

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
  connected_ = body;
  // A reference to a destroyed body reads as null, just like one never set. This flag keeps the
  // two apart, so a joint that lost its body is not taken for one attached to the world.
  hadConnected_ = body != nullptr;
  Rebuild();
}

void Joint2D::SetEnableCollision(bool on) {
  enableCollision_ = on;
  Rebuild();
}

Vec2 Joint2D::reactionForce() const {
  if (!joint_) return {};
  const float dt = gameObject()->engine().time().fixedDeltaTime;
  // The solver stores impulses and needs the inverse step to give a force: with a step of 0.02 s
  // the factor is 50. A zero step yields zero force instead of a division by zero.
  return FromB2(joint_->GetReactionForce(dt > 0 ? 1.0f / dt : 0));
}

void Joint2D::Destroy() {
  if (!joint_) return;
  if (PhysicsWorld* w = ExistingWorld(engine())) w->world.DestroyJoint(joint_);
  // Cleared even when the world is already gone, because inWorld() and the setters take a non-null
  // pointer for a live joint.
  joint_ = nullptr;
}

void Joint2D::Rebuild() {
  // Before registration the new setting is only stored; the world has no joint to replace.
  if (!registered_) return;
  Destroy();
  if (PhysicsWorld* w = ExistingWorld(engine())) w->TryCreate(*this);
}

Vec2 Joint2D::WorldAnchor(Vec2 local) const { return transform()->TransformPoint(Vec3{local}).xy(); }

// ---------------------------------------------------------------- target

void TargetJoint2D::Awake() {
  // Without an explicit target the body is held where its anchor is now. A target set before Awake
  // is kept.
  if (!targetSet_) target_ = WorldAnchor(anchor_);
}

b2Joint* TargetJoint2D::Create(b2World& world, b2Body& self, b2Body& other) {
  if (self.GetType() != b2_dynamicBody) {
    log::Error("TargetJoint2D on '{}' needs a dynamic body", gameObject()->Path());
    return nullptr;
  }
  // The solver fixes the pulled point where its target is at creation; start it at the
  // anchor, then move the target.
  b2MouseJointDef def;
  def.bodyA = &other;
  def.bodyB = &self;
  def.target = ToB2(WorldAnchor(anchor_));
  def.maxForce = maxForce_;
  def.collideConnected = enableCollision();
  // Stiffness and damping are derived from the masses of both bodies, so the same frequency feels
  // alike on light and heavy ones.
  b2LinearStiffness(def.stiffness, def.damping, frequency_, damping_, &other, &self);
  auto* j = static_cast<b2MouseJoint*>(world.CreateJoint(&def));
  j->SetTarget(ToB2(target_));
  return j;
}

void TargetJoint2D::ApplyTuning() {
  // Create is the only source of this joint, so the downcast holds; a null pointer stays null
  // through it.
  auto* j = static_cast<b2MouseJoint*>(joint());
  if (!j) return;
  float stiffness = 0, damping = 0;
  b2LinearStiffness(stiffness, damping, frequency_, damping_, j->GetBodyA(), j->GetBodyB());
  j->SetStiffness(stiffness);
  j->SetDamping(damping);
  j->SetMaxForce(maxForce_);
  j->GetBodyB()->SetAwake(true);  // a resting body would not notice a weaker pull
}

void TargetJoint2D::SetAnchor(Vec2 local) {
  anchor_ = local;
  Rebuild();
}

void TargetJoint2D::SetTarget(Vec2 world) {
  target_ = world;
  targetSet_ = true;
  if (auto* j = static_cast<b2MouseJoint*>(joint())) j->SetTarget(ToB2(world));
}

void TargetJoint2D::SetMaxForce(float force) {
  maxForce_ = std::max(0.0f, force);
  ApplyTuning();
}

void TargetJoint2D::SetFrequency(float hertz) {
  frequency_ = std::max(0.0f, hertz);
  ApplyTuning();
}

void TargetJoint2D::SetDampingRatio(float ratio) {
  damping_ = std::max(0.0f, ratio);
  ApplyTuning();
}

// ---------------------------------------------------------------- hinge and distance

void AnchoredJoint2D::SetAnchor(Vec2 local) { anchor_ = local; Rebuild(); }
// Automatic configuration has to go off here, or the rebuild would overwrite the given anchor.
void AnchoredJoint2D::SetConnectedAnchor(Vec2 anchor) { connectedAnchor_ = anchor; autoConnected_ = false; Rebuild(); }
void AnchoredJoint2D::SetAutoConfigureConnectedAnchor(bool on) { autoConnected_ = on; Rebuild(); }

// Must run before connectedAnchor() is read, since it may rewrite that value. With this anchor at
// world (3, 1) and an unrotated other body at (1, 0), the connected anchor becomes (2, 1).
Vec2 AnchoredJoint2D::ResolveAnchors(const b2Body& other) {
  const Vec2 a = WorldAnchor(anchor_);
  if (autoConnected_) connectedAnchor_ = FromB2(other.GetLocalPoint(ToB2(a)));
  return a;
}

b2Joint* HingeJoint2D::Create(b2World& world, b2Body& self, b2Body& other) {
  const Vec2 a = ResolveAnchors(other);
  b2RevoluteJointDef def;
  // The connected body is A because the solver measures the angle of B relative to A, which makes
  // angles and motor speed those of this body.
  def.bodyA = &other;
  def.bodyB = &self;
  def.localAnchorA = ToB2(connectedAnchor());
  def.localAnchorB = self.GetLocalPoint(ToB2(a));
  // Makes the pose at creation angle zero. With this body at 30 degrees and the other at 10, the
  // reference is 20, and limits count from there. Every rebuild therefore moves the zero.
  def.referenceAngle = self.GetAngle() - other.GetAngle();
  def.collideConnected = enableCollision();
  def.enableMotor = useMotor_;
  def.motorSpeed = motor_.motorSpeed * kDeg2Rad;
  def.maxMotorTorque = motor_.maxMotorTorque;
  def.enableLimit = useLimits_;
  def.lowerAngle = limits_.min * kDeg2Rad;
  def.upperAngle = limits_.max * kDeg2Rad;
  return world.CreateJoint(&def);
}

float HingeJoint2D::jointAngle() const {
  auto* j = static_cast<b2RevoluteJoint*>(joint());
  return j ? j->GetJointAngle() * kRad2Deg : 0;
}

void HingeJoint2D::SetUseMotor(bool on) {
  useMotor_ = on;
  // Motor and limit changes go to the live joint without a rebuild, which keeps the reference
  // angle.
  if (auto* j = static_cast<b2RevoluteJoint*>(joint())) j->EnableMotor(on);
}
void HingeJoint2D::SetMotor(JointMotor2D motor) {
  motor_ = motor;
  if (auto* j = static_cast<b2RevoluteJoint*>(joint())) {
    j->SetMotorSpeed(motor.motorSpeed * kDeg2Rad);
    j->SetMaxMotorTorque(motor.maxMotorTorque);
  }
}
void HingeJoint2D::SetUseLimits(bool on) {
  useLimits_ = on;
  if (auto* j = static_cast<b2RevoluteJoint*>(joint())) j->EnableLimit(on);
}
void HingeJoint2D::SetLimits(JointAngleLimits2D limits) {
  // The solver requires lower <= upper, so a reversed pair is put in order: (90, -45) becomes
  // (-45, 90).
  if (limits.min > limits.max) std::swap(limits.min, limits.max);
  limits_ = limits;
  if (auto* j = static_cast<b2RevoluteJoint*>(joint())) j->SetLimits(limits.min * kDeg2Rad, limits.max * kDeg2Rad);
}

b2Joint* DistanceJoint2D::Create(b2World& world, b2Body& self, b2Body& other) {
  const Vec2 a = ResolveAnchors(other);
  const Vec2 b = FromB2(other.GetWorldPoint(ToB2(connectedAnchor())));
  // Measured again on every rebuild while automatic: anchors at (0, 0) and (3, 4) give 5. The
  // floor keeps coinciding anchors from producing a zero length.
  if (autoDistance_) distance_ = std::max(Vec2::Distance(a, b), b2_linearSlop);
  b2DistanceJointDef def;
  def.bodyA = &self;
  def.bodyB = &other;
  def.localAnchorA = self.GetLocalPoint(ToB2(a));
  def.localAnchorB = ToB2(connectedAnchor());
  def.length = distance_;
  def.maxLength = distance_;
  // Equal minimum and maximum make a rigid rod; a minimum near zero lets the points approach
  // freely, like a rope.
  def.minLength = maxDistanceOnly_ ? b2_linearSlop : distance_;
  def.collideConnected = enableCollision();
  return world.CreateJoint(&def);
}

void DistanceJoint2D::SetDistance(float distance) {
  distance_ = std::max(distance, b2_linearSlop);
  autoDistance_ = false;
  Rebuild();
}
void DistanceJoint2D::SetAutoConfigureDistance(bool on) { autoDistance_ = on; Rebuild(); }
void DistanceJoint2D::SetMaxDistanceOnly(bool on) { maxDistanceOnly_ = on; Rebuild(); }

}  // namespace tw

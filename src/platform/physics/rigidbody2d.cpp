/*
 * Keeps a body's settings in fields and mirrors them into a Box2D body while there is one.
 * Enabling and disabling the component adds it to or removes it from the physics world;
 * ApplySettings then writes the stored fields onto a body in one go. Setters store first and touch
 * the body only if body_ is set, whereas the force methods need a live body and warn without one.
 * Changes that affect mass go through ApplyMass, which combines the shapes' own mass data with the
 * mass and centre set here.
 */
#include "platform/physics/rigidbody2d.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"

namespace tw {

namespace {
// Indexed by the value of RigidbodyType2D, so the order must stay Dynamic, Kinematic, Static.
constexpr b2BodyType kTypes[] = {b2_dynamicBody, b2_kinematicBody, b2_staticBody};

// What the shapes alone give: mass, centre and inertia about that centre.
struct ShapeMass {
  float mass = 0;
  b2Vec2 center{0, 0};
  float inertia = 0;
};
// Box2D reports each fixture's inertia about the body's origin, so those values can be summed
// directly and moved to the common centre at the end. Two shapes of mass 1 centred at x = 0 and x
// = 2 give mass 2 and centre 1; the shift then subtracts 2 · 1² = 2 from the summed inertia.
ShapeMass MassOfShapes(const b2Body& body) {
  ShapeMass m;
  float originInertia = 0;
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    if (f->GetDensity() <= 0) continue;
    b2MassData md;
    f->GetMassData(&md);
    m.mass += md.mass;
    m.center += md.mass * md.center;
    originInertia += md.I;
  }
  // With no mass the centre stays at the origin and the division is skipped.
  if (m.mass > 0) {
    m.center *= 1.0f / m.mass;
    m.inertia = originInertia - m.mass * b2Dot(m.center, m.center);
  }
  return m;
}
}  // namespace

Rigidbody2D::Rigidbody2D() = default;
Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::OnEnable() { Physics2D::Of(engine()).world().AddRigidbody(*this); }

void Rigidbody2D::OnDisable() {
  if (PhysicsWorld* w = ExistingWorld(engine())) w->RemoveRigidbody(*this);
}

bool Rigidbody2D::Live(const char* what) const {
  if (body_) return true;
  log::Warn("{} ignored: the body of '{}' is not in the physics world", what,
            gameObject() ? gameObject()->Path() : std::string{});
  return false;
}

// Needs body_ to be set. The order matters: in Box2D a change of type or of the fixed-rotation
// flag recomputes the mass from the fixtures, and the latter also clears the spin. So the
// velocities are written after both, and ApplyMass comes last.
void Rigidbody2D::ApplySettings() {
  b2Body& b = *body_->body;
  b.SetType(kTypes[static_cast<int>(type_)]);
  b.SetGravityScale(gravityScale_);
  b.SetLinearDamping(drag_);
  b.SetAngularDamping(angularDrag_);
  b.SetFixedRotation(constraints_ & kFreezeRotation);
  b.SetBullet(bullet_);
  b.SetLinearVelocity(ToB2(velocity_));
  b.SetAngularVelocity(angularVelocity_ * kDeg2Rad);
  if (!simulated_) b.SetEnabled(false);
  ApplyMass();
}

void Rigidbody2D::ApplyMass() {
  if (!body_) return;
  b2Body& b = *body_->body;
  if (b.GetType() != b2_dynamicBody) return;
  const ShapeMass shapes = MassOfShapes(b);
  b2MassData md;
  // With shapes of mass 2 and inertia 3, a set mass of 4 doubles the inertia to 6. Box2D expects
  // md.I about the body's origin, so the parallel-axis term is added on top.
  md.mass = useAutoMass_ ? shapes.mass : mass_;
  if (!(md.mass > 0)) md.mass = 1;  // the solver cannot move a body without mass
  md.center = centerOfMass_ ? ToB2(*centerOfMass_) : shapes.center;
  // Inertia scales with the mass, taken about the (possibly pinned) centre.
  const float inertia = shapes.mass > 0 ? shapes.inertia * md.mass / shapes.mass : 0;
  // Without rotational inertia the body cannot turn; the solver wants 0 then, not the
  // bare parallel-axis term (it would subtract that again and find nothing left).
  md.I = inertia > 1e-9f ? inertia + md.mass * b2Dot(md.center, md.center) : 0;
  b.SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == type_) return;
  type_ = type;
  if (!body_) return;
  // A change of type drops the solver's contacts; they come back at the next step and
  // should not read as an exit and a new enter.
  PhysicsWorld& w = Physics2D::Of(engine()).world();
  // A counter rather than a flag, so nested quiet sections do not end each other early.
  ++w.quiet;
  body_->body->SetType(kTypes[static_cast<int>(type)]);
  --w.quiet;
  // Box2D has just recomputed the mass from the fixtures, which would lose a set mass or a pinned
  // centre.
  ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  // A sleeping body is not integrated, so without the wake-up it would hang still under its new
  // gravity.
  if (body_) body_->body->SetGravityScale(scale), body_->body->SetAwake(true);
}

void Rigidbody2D::SetConstraints(std::uint32_t constraints) {
  // Bits outside kFreezeAll are dropped. Of the rest, the rotation bit is passed to Box2D here;
  // the position bits are just stored.
  constraints_ = constraints & kFreezeAll;
  if (!body_) return;
  body_->body->SetFixedRotation(constraints_ & kFreezeRotation);
  ApplyMass();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  SetConstraints(freeze ? constraints_ | kFreezeRotation : constraints_ & ~kFreezeRotation);
}

// While a body exists the solver's value is the answer, since it changes with every force and
// contact; the field answers without one.
Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->body->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
  velocity_ = v;
  if (body_) body_->body->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->body->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::SetDrag(float drag) {
  drag_ = drag < 0 ? 0 : drag;
  if (body_) body_->body->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = drag < 0 ? 0 : drag;
  if (body_) body_->body->SetAngularDamping(angularDrag_);
}

// Automatic mass needs fixtures to weigh, so without a body the stored mass is returned. The
// fallback of 1 matches what ApplyMass gives a massless body.
float Rigidbody2D::mass() const {
  if (!useAutoMass_) return mass_;
  if (!body_) return mass_;
  const float m = MassOfShapes(*body_->body).mass;
  return m > 0 ? m : 1;
}

void Rigidbody2D::SetMass(float mass) {
  // Written as a negation so that NaN is refused along with zero and negative values.
  if (!(mass > 0)) {
    log::Error("mass {} on '{}' refused: it must be above 0", mass, gameObject() ? gameObject()->Path() : "");
    return;
  }
  mass_ = mass;
  useAutoMass_ = false;
  ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool on) {
  if (on == useAutoMass_) return;
  // Switching it off keeps the mass the shapes gave, so the body does not jump.
  if (!on) mass_ = mass();
  // Flipped after mass() was read: with the flag already off, mass() would return the old mass_
  // instead of the shapes' sum.
  useAutoMass_ = on;
  ApplyMass();
}

// A pinned centre wins, then the one the solver holds, then the origin.
Vec2 Rigidbody2D::centerOfMass() const {
  if (centerOfMass_) return *centerOfMass_;
  return body_ ? FromB2(body_->body->GetLocalCenter()) : Vec2{};
}

void Rigidbody2D::SetCenterOfMass(Vec2 local) {
  centerOfMass_ = local;
  ApplyMass();
}

void Rigidbody2D::ResetCenterOfMass() {
  centerOfMass_.reset();
  ApplyMass();
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
  if (!body_) return transform()->position().xy();
  return FromB2(body_->body->GetWorldPoint(ToB2(centerOfMass())));
}

float Rigidbody2D::inertia() const { return body_ ? body_->body->GetInertia() : 0; }

void Rigidbody2D::SetSharedMaterial(PhysicsMaterialRef material) { material_ = std::move(material); }

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!Live("AddForce")) return;
  if (mode == ForceMode2D::Force)
    body_->body->ApplyForceToCenter(ToB2(force), true);
  else
    body_->body->ApplyLinearImpulseToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
  if (!Live("AddForceAtPosition")) return;
  if (mode == ForceMode2D::Force)
    body_->body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
  else
    body_->body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddRelativeForce(Vec2 localForce, ForceMode2D mode) {
  if (!Live("AddRelativeForce")) return;
  // GetWorldVector rotates without translating, so the force keeps its length and just changes its
  // axes.
  AddForce(FromB2(body_->body->GetWorldVector(ToB2(localForce))), mode);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!Live("AddTorque")) return;
  if (mode == ForceMode2D::Force)
    body_->body->ApplyTorque(torque, true);
  else
    body_->body->ApplyAngularImpulse(torque, true);
}

Vec2 Rigidbody2D::position() const {
  return body_ ? FromB2(body_->body->GetPosition()) : transform()->position().xy();
}

float Rigidbody2D::rotation() const {
  return body_ ? body_->body->GetAngle() * kRad2Deg : transform()->eulerAngles().z;
}

// Stores the target and moves nothing yet; a second call before it is used replaces the first.
void Rigidbody2D::MovePosition(Vec2 position) { movePosition_ = position; }
void Rigidbody2D::MoveRotation(float degrees) { moveRotation_ = degrees; }

void Rigidbody2D::SetSimulated(bool on) {
  if (on == simulated_) return;
  simulated_ = on;
  if (!body_) return;
  body_->body->SetEnabled(on);
  // Told after SetEnabled, so the world sees the body in its new state.
  Physics2D::Of(engine()).world().BodyEnabledChanged(*body_);
}

// Without a body this is false, so IsAwake() reports true for an object outside the world.
bool Rigidbody2D::IsSleeping() const { return body_ && !body_->body->IsAwake(); }

void Rigidbody2D::Sleep() {
  // Putting a Box2D body to sleep also zeroes its velocities and pending forces.
  if (body_) body_->body->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
  if (body_) body_->body->SetAwake(true);
}

void Rigidbody2D::SetBullet(bool on) {
  bullet_ = on;
  if (body_) body_->body->SetBullet(on);
}

}  // namespace tw

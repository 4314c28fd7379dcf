#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/log/log.h"

namespace tw {

namespace {

constexpr float kTwoPi = 2 * kPi;

float WrapRadians(float a) { return std::remainder(a, kTwoPi); }

float AngleOf(const Frame2& f) { return std::atan2(f.b, f.a); }

// The solver drops polygons with points closer than this; so do we, before it sees them.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;
constexpr float kMinArea = 1e-6f;

// Convex hull, counter-clockwise, without collinear points (monotone chain).
std::vector<Vec2> Hull(std::vector<Vec2> pts) {
  std::vector<Vec2> welded;
  for (Vec2 p : pts) {
    bool near = false;
    for (Vec2 q : welded) near = near || (p - q).SqrLength() < kWeldDistance * kWeldDistance;
    if (!near) welded.push_back(p);
  }
  if (welded.size() < 3) return {};
  std::sort(welded.begin(), welded.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Vec2> h(2 * welded.size());
  std::size_t k = 0;
  auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return Vec2::Cross(a - o, b - o); };
  for (std::size_t i = 0; i < welded.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], welded[i]) <= 0) --k;
    h[k++] = welded[i];
  }
  for (std::size_t i = welded.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(h[k - 2], h[k - 1], welded[i]) <= 0) --k;
    h[k++] = welded[i];
  }
  h.resize(k - 1);
  return h;
}

// Everything the renderer and the callbacks see of a collider lives on these objects.
void Receivers(const Collider2D& c, GameObject* out[2]) {
  out[0] = c.gameObject();
  out[1] = nullptr;
  if (Rigidbody2D* rb = c.attachedRigidbody(); rb && rb->gameObject() != out[0]) out[1] = rb->gameObject();
}

}  // namespace

float Frame2::MaxScale() const {
  return std::max(std::sqrt(a * a + b * b), std::sqrt(c * c + d * d));
}

bool Frame2::Near(const Frame2& o) const {
  const float lin = 1e-5f * (std::fabs(a) + std::fabs(b) + std::fabs(c) + std::fabs(d));
  const float tr = 1e-5f * std::max({1.0f, std::fabs(tx), std::fabs(ty)});
  return std::fabs(a - o.a) <= lin && std::fabs(b - o.b) <= lin && std::fabs(c - o.c) <= lin &&
         std::fabs(d - o.d) <= lin && std::fabs(tx - o.tx) <= tr && std::fabs(ty - o.ty) <= tr;
}

PairKey KeyOf(const Collider2D& a, const Collider2D& b) {
  const auto x = a.instanceId(), y = b.instanceId();
  return x < y ? PairKey{x, y} : PairKey{y, x};
}

PhysicsWorld* ExistingWorld(Engine& engine) {
  Physics2D* p = engine.GetSystem<Physics2D>();
  return p ? &p->world() : nullptr;
}

PhysicsWorld::PhysicsWorld(Engine& e) : engine(e), world(b2Vec2(0, -9.81f)) {
  matrix.fill(kAllLayers);
  world.SetContactListener(this);
  world.SetContactFilter(this);
  world.SetDestructionListener(this);
  b2BodyDef def;
  ground = world.CreateBody(&def);
}

PhysicsWorld::~PhysicsWorld() {
  // The engine tears scenes down before systems, so every component has left by now;
  // whatever remains only needs its pointers cleared.
  for (Joint2D* j : joints) j->joint_ = nullptr, j->registered_ = false;
  for (Collider2D* c : colliders) c->fixtures_.clear(), c->body_ = nullptr, c->registered_ = false;
  for (auto& pb : bodies)
    if (pb->rigidbody) pb->rigidbody->body_ = nullptr;
}

// ---------------------------------------------------------------- membership

PhysicsBody* PhysicsWorld::BodyFor(const Collider2D& c) const {
  for (GameObject* o = c.gameObject(); o; o = o->parent())
    for (Rigidbody2D* rb : o->GetComponents<Rigidbody2D>())
      if (rb->body_) return rb->body_;
  return nullptr;
}

PhysicsBody* PhysicsWorld::CreateBody(Transform& t, b2BodyType type, Rigidbody2D* rb, Collider2D* owner) {
  auto pb = std::make_unique<PhysicsBody>();
  pb->rigidbody = rb;
  pb->owner = owner;
  pb->transform = &t;
  pb->world = Frame2::FromAffine(t.localToWorld());
  pb->transformVersion = t.worldVersion();
  pb->syncedPosition = {pb->world.tx, pb->world.ty};
  pb->syncedAngle = AngleOf(pb->world);
  b2BodyDef def;
  def.type = type;
  def.position = ToB2(pb->syncedPosition);
  def.angle = pb->syncedAngle;
  def.userData.pointer = reinterpret_cast<uintptr_t>(pb.get());
  pb->body = world.CreateBody(&def);
  bodies.push_back(std::move(pb));
  return bodies.back().get();
}

void PhysicsWorld::DestroyBody(PhysicsBody* pb) {
  Settle(*pb);
  ++bodyEpoch;
  for (Collider2D* c : std::vector<Collider2D*>(pb->colliders)) Detach(*c);
  world.DestroyBody(pb->body);
  auto it = std::find_if(bodies.begin(), bodies.end(), [&](auto& p) { return p.get() == pb; });
  if (it != bodies.end()) {
    std::swap(*it, bodies.back());
    bodies.pop_back();
  }
}

const PhysicsMaterial2D* PhysicsWorld::MaterialOf(const Collider2D& c) const {
  if (c.material_) return c.material_.get();
  if (c.body_ && c.body_->rigidbody && c.body_->rigidbody->material_) return c.body_->rigidbody->material_.get();
  return nullptr;
}

Frame2 PhysicsWorld::FrameFor(const Collider2D& c, const PhysicsBody& pb) const {
  const Frame2 w = c.gameObject() == pb.transform->gameObject() ? pb.world
                                                                 : Frame2::FromAffine(c.transform()->localToWorld());
  // Express the collider's world map in the body's frame (position and rotation, no scale).
  // A body of many pieces (a drawn line) turns them all by the same angle.
  if (pb.turnPose != pb.pose) {
    pb.turnCos = std::cos(pb.syncedAngle);
    pb.turnSin = std::sin(pb.syncedAngle);
    pb.turnPose = pb.pose;
  }
  const float cs = pb.turnCos, sn = pb.turnSin;
  auto rot = [&](float x, float y) { return Vec2{cs * x + sn * y, -sn * x + cs * y}; };
  const Vec2 ax = rot(w.a, w.b), ay = rot(w.c, w.d);
  const Vec2 t = rot(w.tx - pb.syncedPosition.x, w.ty - pb.syncedPosition.y);
  return {ax.x, ax.y, ay.x, ay.y, t.x, t.y};
}

namespace {

// One fixture to be: its shape and the numbers that say whether an existing fixture is the same.
struct Piece {
  std::vector<float> key;
  b2PolygonShape polygon;
  b2CircleShape circle;
  b2ChainShape chain;
  const b2Shape* shape = nullptr;
};

// A chain's points with those closer than the solver can tell apart dropped.
std::vector<b2Vec2> ChainPoints(const Path2D& path, const Frame2& f) {
  std::vector<b2Vec2> out;
  for (Vec2 p : path) {
    const b2Vec2 q = ToB2(f(p));
    if (out.empty() || b2Distance(out.back(), q) > b2_linearSlop) out.push_back(q);
  }
  return out;
}

// Box2D's chains collide on one side only; two of them, one each way, make a wall from both
// sides that is still smooth where its segments meet. The ends continue in a straight line.
void AddChain(std::vector<Piece>& pieces, std::vector<b2Vec2> v) {
  for (int way = 0; way < 2; ++way) {
    if (way == 1) std::reverse(v.begin(), v.end());
    Piece& piece = pieces.emplace_back();
    const std::size_t n = v.size();
    piece.chain.CreateChain(v.data(), static_cast<int32>(n), v[0] + (v[0] - v[1]), v[n - 1] + (v[n - 1] - v[n - 2]));
    piece.key = {3};
    for (const b2Vec2& p : v) piece.key.insert(piece.key.end(), {p.x, p.y});
  }
}

}  // namespace

void PhysicsWorld::Attach(Collider2D& c, PhysicsBody& pb) {
  Settle(pb);
  ColliderGeometry g;
  c.BuildGeometry(g);
  const Frame2 f = FrameFor(c, pb);
  const float scale = f.MaxScale();
  const bool there = c.body_ == &pb;
  c.frame_ = f.Pack();
  c.checkedPose_ = Collider2D::kNeverChecked;  // the body's frame may be older than the transform here
  c.body_ = &pb;
  c.layer_ = c.gameObject()->layer();
  if (!there) {
    pb.colliders.push_back(&c);
    watchedComponents = ~std::uint64_t{0};  // its reports may go to other objects now
  }
  const PhysicsMaterial2D* m = MaterialOf(c);
  c.materialUsed_ = m;
  c.materialRevision_ = m ? m->revision() : 0;

  std::vector<Piece> pieces;
  pieces.reserve(g.polygons.size() + g.circles.size() + 2 * g.chains.size());
  int dropped = 0;
  for (const Path2D& poly : g.polygons) {
    std::vector<Vec2> pts;
    pts.reserve(poly.size());
    for (Vec2 p : poly) pts.push_back(f(p));
    std::vector<Vec2> hull = Hull(std::move(pts));
    if (hull.size() < 3 || hull.size() > b2_maxPolygonVertices || std::fabs(SignedArea(hull)) < kMinArea) {
      ++dropped;
      continue;
    }
    b2Vec2 v[b2_maxPolygonVertices];
    for (std::size_t i = 0; i < hull.size(); ++i) v[i] = ToB2(hull[i]);
    Piece& piece = pieces.emplace_back();
    piece.polygon.Set(v, static_cast<int32>(hull.size()));
    piece.polygon.m_radius = b2_polygonRadius + g.polygonRadius * scale;
    piece.key = {1, piece.polygon.m_radius};
    for (std::size_t i = 0; i < hull.size(); ++i) piece.key.insert(piece.key.end(), {v[i].x, v[i].y});
  }
  for (const auto& circle : g.circles) {
    const float r = circle.radius * scale;
    if (!(r > 0.5f * b2_linearSlop)) {
      ++dropped;
      continue;
    }
    Piece& piece = pieces.emplace_back();
    piece.circle.m_p = ToB2(f(circle.center));
    piece.circle.m_radius = r;
    piece.key = {2, r, piece.circle.m_p.x, piece.circle.m_p.y};
  }
  for (const Path2D& path : g.chains) {
    std::vector<b2Vec2> v = ChainPoints(path, f);
    if (v.size() < 2) {
      ++dropped;
      continue;
    }
    AddChain(pieces, std::move(v));
  }
  for (Piece& piece : pieces)
    piece.shape = piece.key[0] == 1 ? static_cast<const b2Shape*>(&piece.polygon)
                  : piece.key[0] == 2 ? static_cast<const b2Shape*>(&piece.circle)
                                      : &piece.chain;

  // The fixtures that still fit stay, in order; the rest go and the new ones come after them.
  std::size_t kept = 0;
  if (there)
    while (kept < pieces.size() && kept < c.pieces_.size() && c.pieces_[kept] == pieces[kept].key) ++kept;
  for (std::size_t i = kept; i < c.fixtures_.size(); ++i) pb.body->DestroyFixture(c.fixtures_[i]);
  if (!there) c.fixtures_.clear(), c.pieces_.clear();
  c.fixtures_.resize(std::min(kept, c.fixtures_.size()));
  c.pieces_.resize(c.fixtures_.size());

  b2FixtureDef def;
  def.density = c.density_;
  def.friction = m ? m->friction() : 0.4f;
  def.restitution = m ? m->bounciness() : 0;
  def.isSensor = c.isTrigger_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  for (b2Fixture* fixture : c.fixtures_) {
    fixture->SetDensity(def.density);
    fixture->SetFriction(def.friction);
    fixture->SetRestitution(def.restitution);
    fixture->SetSensor(def.isSensor);
    fixture->Refilter();
  }
  for (std::size_t i = kept; i < pieces.size(); ++i) {
    def.shape = pieces[i].shape;
    c.fixtures_.push_back(pb.body->CreateFixture(&def));
    c.pieces_.push_back(std::move(pieces[i].key));
  }
  if (dropped > 0)
    log::Debug("{} piece(s) of the collider on '{}' are too small for the physics and were left out", dropped,
               c.gameObject()->Path());
  if (pb.rigidbody) pb.rigidbody->ApplyMass();
}

void PhysicsWorld::Detach(Collider2D& c) {
  PhysicsBody* pb = c.body_;
  if (!pb) return;
  for (b2Fixture* f : c.fixtures_) pb->body->DestroyFixture(f);
  c.fixtures_.clear();
  c.pieces_.clear();
  c.body_ = nullptr;
  std::erase(pb->colliders, &c);
  if (pb->rigidbody) pb->rigidbody->ApplyMass();
}

void PhysicsWorld::AddCollider(Collider2D& c) {
  if (c.registered_) return;
  const int layer = c.gameObject()->layer();
  if (layer < 0 || layer >= kLayerCount)
    log::Warn("'{}' is on layer {}, outside 0..{}: it collides with nothing", c.gameObject()->Path(), layer,
              kLayerCount - 1);
  c.registered_ = true;
  colliders.push_back(&c);
  Rebuild(c);
}

void PhysicsWorld::Rebuild(Collider2D& c) {
  if (!c.registered_) return;
  ++quiet;
  PhysicsBody* old = c.body_;
  PhysicsBody* target = BodyFor(c);
  if (!target) {
    target = old && old->owner == &c ? old : CreateBody(*c.transform(), b2_staticBody, nullptr, &c);
    SyncBody(*target);
  }
  if (old != target) {
    Detach(c);
    if (old && old->owner == &c) DestroyBody(old);
  }
  Attach(c, *target);
  --quiet;
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
  if (!c.registered_) return;
  PhysicsBody* pb = c.body_;
  Detach(c);
  if (pb && pb->owner == &c) DestroyBody(pb);
  DropTriggerPairs(c);
  std::erase(colliders, &c);
  c.registered_ = false;
  Flush();
}

void PhysicsWorld::DropTriggerPairs(const Collider2D& c) {
  for (auto it = triggers.begin(); it != triggers.end();) {
    if (it->first.first == c.instanceId() || it->first.second == c.instanceId()) {
      if (PairHeard(it->second.a, it->second.b, kHookTriggerExit))
        events.push_back({ContactKind::TriggerExit, it->second.a, it->second.b, {}, {}});
      it = triggers.erase(it);
    } else {
      ++it;
    }
  }
}

void PhysicsWorld::AddRigidbody(Rigidbody2D& rb) {
  if (rb.body_) return;
  static constexpr b2BodyType kTypes[] = {b2_dynamicBody, b2_kinematicBody, b2_staticBody};
  PhysicsBody* pb = CreateBody(*rb.transform(), kTypes[static_cast<int>(rb.type_)], &rb, nullptr);
  rb.body_ = pb;
  ++bodyEpoch;
  rb.ApplySettings();
  // Colliders below this object that had no nearer body now move with it.
  for (Collider2D* c : rb.gameObject()->GetComponentsInChildren<Collider2D>())
    if (c->registered_ && c->body_ != pb && BodyFor(*c) == pb) Rebuild(*c);
  rb.ApplyMass();
}

void PhysicsWorld::RemoveRigidbody(Rigidbody2D& rb) {
  PhysicsBody* pb = rb.body_;
  if (!pb) return;
  std::vector<Collider2D*> moved(pb->colliders);
  for (Collider2D* c : moved) {
    // One that stays in play only changes body: its touches wait for the next step to
    // tell whether they really ended.
    const bool staying = c->isActiveAndEnabled();
    quiet += staying;
    Detach(*c);
    quiet -= staying;
  }
  rb.velocity_ = FromB2(pb->body->GetLinearVelocity());
  rb.angularVelocity_ = pb->body->GetAngularVelocity() * kRad2Deg;
  rb.body_ = nullptr;
  DestroyBody(pb);
  // Colliders still in play fall back to a parent's body or become static; the others
  // (their object is going inactive) leave with their own disable.
  for (Collider2D* c : moved)
    if (c->registered_ && c->isActiveAndEnabled()) Rebuild(*c);
  Flush();
}

void PhysicsWorld::BodyEnabledChanged(PhysicsBody& pb) {
  if (pb.body->IsEnabled()) return;
  for (Collider2D* c : pb.colliders) DropTriggerPairs(*c);
  Flush();
}

void PhysicsWorld::AddJoint(Joint2D& j) {
  if (j.registered_) return;
  j.registered_ = true;
  joints.push_back(&j);
  TryCreate(j);
}

void PhysicsWorld::RemoveJoint(Joint2D& j) {
  if (!j.registered_) return;
  j.Destroy();
  std::erase(joints, &j);
  j.registered_ = false;
}

bool PhysicsWorld::TryCreate(Joint2D& j) {
  if (j.joint_) return true;
  Rigidbody2D* self = j.attachedRigidbody();
  if (!self || !self->body_) return false;
  b2Body* other = ground;
  if (j.hadConnected_) {
    Rigidbody2D* rb = j.connected_.get();
    if (!rb || !rb->body_) return false;
    other = rb->body_->body;
  }
  if (other == self->body_->body) {
    log::Error("the joint on '{}' connects its body to itself", j.gameObject()->Path());
    return false;
  }
  Sync();
  j.joint_ = j.Create(world, *self->body_->body, *other);
  if (j.joint_) j.joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(&j);
  return j.joint_ != nullptr;
}

void PhysicsWorld::RefilterAll() {
  for (Collider2D* c : colliders)
    for (b2Fixture* f : c->fixtures_) f->Refilter();
}

// ---------------------------------------------------------------- sync and step

void PhysicsWorld::SyncBody(PhysicsBody& pb) {
  // Nothing touched the transform since the last sync or write-back: all would come out the
  // same. A pose still waiting for the transform means nothing has (any use takes it first).
  if (pb.posePending() || pb.transform->worldVersion() == pb.transformVersion) return;
  pb.world = Frame2::FromAffine(pb.transform->localToWorld());
  pb.transformVersion = pb.transform->worldVersion();
  const Vec2 pos{pb.world.tx, pb.world.ty};
  const float angle = AngleOf(pb.world);
  if (pos == pb.syncedPosition && angle == pb.syncedAngle) return;
  pb.syncedPosition = pos;
  pb.syncedAngle = angle;
  ++pb.pose;
  // Keep the body's turn count, so joint angles and limits do not jump by whole turns.
  const float current = pb.body->GetAngle();
  pb.body->SetTransform(ToB2(pos), current + WrapRadians(angle - current));
  if (pb.body->GetType() == b2_dynamicBody) pb.body->SetAwake(true);
}

bool PhysicsWorld::SyncCollider(Collider2D& c, PhysicsBody& pb) {
  // The frame is worked out from the collider's transform and the body's pose; with neither
  // changed since it last matched, it matches again. Called right after SyncBody(pb), so a
  // collider on the body's own object reads a body frame as new as its transform.
  // While the body's pose waits for its transform, a collider on that transform is where it
  // was (any change there takes the pose first); one further down must be looked at.
  if (pb.posePending() && c.gameObject() != pb.transform->gameObject()) Settle(pb);
  const std::uint64_t version = c.transform()->worldVersion();
  if (!pb.posePending() && (version != c.checkedTransform_ || pb.pose != c.checkedPose_)) {
    if (!FrameFor(c, pb).Near(Frame2::Unpack(c.frame_))) return false;
    c.checkedTransform_ = c.transform()->worldVersion();
    c.checkedPose_ = pb.pose;
  }
  if (const int layer = c.gameObject()->layer(); layer != c.layer_) {
    c.layer_ = layer;
    for (b2Fixture* f : c.fixtures_) f->Refilter();
  }
  const PhysicsMaterial2D* m = MaterialOf(c);
  const std::uint32_t rev = m ? m->revision() : 0;
  if (m != c.materialUsed_ || rev != c.materialRevision_) {
    c.materialUsed_ = m;
    c.materialRevision_ = rev;
    for (b2Fixture* f : c.fixtures_) {
      f->SetFriction(m ? m->friction() : 0.4f);
      f->SetRestitution(m ? m->bounciness() : 0);
    }
    // Contacts mix their friction when they begin; existing ones must mix again.
    for (b2ContactEdge* e = pb.body->GetContactList(); e; e = e->next)
      if (ColliderOf(e->contact->GetFixtureA()) == &c || ColliderOf(e->contact->GetFixtureB()) == &c) {
        e->contact->ResetFriction();
        e->contact->ResetRestitution();
      }
  }
  return true;
}

void PhysicsWorld::Sync() {
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    PhysicsBody& pb = *bodies[i];
    SyncBody(pb);
    // Rebuilds change the list (and may move colliders to other bodies): do them after.
    std::vector<Collider2D*> reshaped;
    for (Collider2D* c : pb.colliders)
      if (!SyncCollider(*c, pb)) reshaped.push_back(c);
    for (Collider2D* c : reshaped) Rebuild(*c);
  }
}

void PhysicsBody::WriteBack(b2Vec2 p, float angle) {
  const float da = WrapRadians(angle - syncedAngle);
  if (p.x == syncedPosition.x && p.y == syncedPosition.y && da == 0) return;
  Transform& t = *transform;
  const Vec3 old = t.position();
  t.SetPosition({p.x, p.y, old.z});
  if (da != 0) t.SetRotation(Quat::AngleAxis(da * kRad2Deg, {0, 0, 1}) * t.rotation());
  // Read back what the transform now says, so the next sync sees no change.
  world = Frame2::FromAffine(t.localToWorld());
  transformVersion = t.worldVersion();
  syncedPosition = {world.tx, world.ty};
  syncedAngle = AngleOf(world);
  ++pose;
}

void PhysicsWorld::HandOverPose(PhysicsBody& pb) {
  const b2Vec2 p = pb.body->GetPosition();
  const float angle = pb.body->GetAngle();
  GameObject* parent = pb.transform->gameObject()->parent();
  if (pb.nestedEpoch != bodyEpoch || pb.nestedParent != parent) {
    pb.nestedEpoch = bodyEpoch;
    pb.nestedParent = parent;
    pb.nested = false;
    for (GameObject* o = parent; o && !pb.nested; o = o->parent())
      for (Rigidbody2D* rb : o->GetComponents<Rigidbody2D>()) pb.nested = pb.nested || rb->body_;
  }
  // A body below another one is written where it stands in the list, as its parent's own
  // pose lands before or after it: the order decides what its local values come out as.
  if (pb.nested) {
    pb.WriteBack(p, angle);
    return;
  }
  if (!pb.posePending() && p.x == pb.syncedPosition.x && p.y == pb.syncedPosition.y && angle == pb.syncedAngle) return;
  pb.stepPosition = p;
  pb.stepAngle = angle;
  pb.transform->SetPendingPose(&pb);
}

void PhysicsWorld::Step(float dt, int velocityIterations, int positionIterations) {
  ++stamp;
  scanning = true;
  if (std::any_of(joints.begin(), joints.end(), [](Joint2D* j) { return !j->joint_; }))
    for (Joint2D* j : std::vector<Joint2D*>(joints))
      if (!j->joint_) TryCreate(*j);
  Sync();

  for (auto& holder : bodies) {
    PhysicsBody& pb = *holder;
    Rigidbody2D* rb = pb.rigidbody;
    if (!rb || pb.body->GetType() == b2_staticBody || !pb.body->IsEnabled()) continue;
    b2Body& b = *pb.body;
    pb.stepStart = FromB2(b.GetPosition());
    pb.moving = rb->movePosition_ || rb->moveRotation_;
    if (pb.moving && dt > 0) {
      pb.savedVelocity = FromB2(b.GetLinearVelocity());
      pb.savedAngularVelocity = b.GetAngularVelocity();
      if (rb->movePosition_) b.SetLinearVelocity(ToB2((*rb->movePosition_ - pb.stepStart) / dt));
      if (rb->moveRotation_)
        b.SetAngularVelocity(WrapRadians(*rb->moveRotation_ * kDeg2Rad - b.GetAngle()) / dt);
      b.SetAwake(true);
    }
    if (rb->constraints_ & kFreezePosition) {
      b2Vec2 v = b.GetLinearVelocity();
      if (rb->constraints_ & kFreezePositionX) v.x = 0;
      if (rb->constraints_ & kFreezePositionY) v.y = 0;
      b.SetLinearVelocity(v);
    }
  }

  stepping = true;
  world.Step(dt, velocityIterations, positionIterations);
  stepping = false;

  for (std::size_t i = 0; i < bodies.size(); ++i) {
    PhysicsBody& pb = *bodies[i];
    Rigidbody2D* rb = pb.rigidbody;
    if (!rb || pb.body->GetType() == b2_staticBody) continue;
    b2Body& b = *pb.body;
    if (rb->constraints_ & kFreezePosition) {
      b2Vec2 p = b.GetPosition(), v = b.GetLinearVelocity();
      if (rb->constraints_ & kFreezePositionX) p.x = pb.stepStart.x, v.x = 0;
      if (rb->constraints_ & kFreezePositionY) p.y = pb.stepStart.y, v.y = 0;
      b.SetTransform(p, b.GetAngle());
      b.SetLinearVelocity(v);
    }
    if (pb.moving) {
      if (rb->movePosition_) b.SetTransform(ToB2(*rb->movePosition_), b.GetAngle());
      if (rb->moveRotation_) b.SetTransform(b.GetPosition(), *rb->moveRotation_ * kDeg2Rad);
      b.SetLinearVelocity(ToB2(pb.savedVelocity));
      b.SetAngularVelocity(pb.savedAngularVelocity);
      rb->movePosition_.reset();
      rb->moveRotation_.reset();
      pb.moving = false;
    }
    if (b.IsAwake() || b.GetType() == b2_kinematicBody) HandOverPose(pb);
  }

  CollectCollisions();
  ScanTriggers();
  scanning = false;
  Flush();
}

// ---------------------------------------------------------------- contacts

std::uint8_t PhysicsWorld::HooksHeard(const Collider2D& c) {
  // Enabled or not: an earlier callback of the same step may switch a component on. While a
  // step runs up to its callbacks no game code runs that could add one, so the answer is kept
  // that long; outside a step (a collider switched off by code) it is asked afresh.
  GameObject* receivers[2];
  Receivers(c, receivers);
  std::uint8_t hooks = 0;
  for (GameObject* o : receivers)
    if (o)
      for (const auto& component : o->components()) hooks |= component->physicsHooks();
  c.heard_ = hooks;
  c.heardStamp_ = scanning ? stamp : 0;
  return hooks;
}

bool PhysicsWorld::PairHeard(const Ref<Collider2D>& a, const Ref<Collider2D>& b, PhysicsHook hook) {
  // A pair with one side gone is told nothing at all.
  const Collider2D* ca = a.get();
  const Collider2D* cb = b.get();
  return ca && cb && (Heard(*ca, hook) || Heard(*cb, hook));
}

bool PhysicsWorld::Collide(const Collider2D& a, const Collider2D& b) const {
  const int la = a.gameObject()->layer(), lb = b.gameObject()->layer();
  return LayerBit(la) != 0 && (matrix[la] & LayerBit(lb)) != 0;
}

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  // Triggers never touch through the solver: their overlaps are tracked in ScanTriggers.
  if (fa->IsSensor() || fb->IsSensor()) return false;
  const Collider2D* a = ColliderOf(fa);
  const Collider2D* b = ColliderOf(fb);
  return a && b && Collide(*a, *b);
}

namespace {
void Manifold(b2Contact& contact, bool flip, std::vector<ContactPoint2D>& out) {
  b2WorldManifold wm;
  contact.GetWorldManifold(&wm);
  const int n = contact.GetManifold()->pointCount;
  const Vec2 normal = flip ? -FromB2(wm.normal) : FromB2(wm.normal);
  for (int i = 0; i < n; ++i) out.push_back({FromB2(wm.points[i]), normal, wm.separations[i]});
}
}  // namespace

void PhysicsWorld::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  if (fa->IsSensor() || fb->IsSensor()) return;
  Collider2D* ca = ColliderOf(fa);
  Collider2D* cb = ColliderOf(fb);
  if (!ca || !cb) return;
  const PairKey key = KeyOf(*ca, *cb);
  auto [it, fresh] = collisions.try_emplace(key);
  CollisionPair& pair = it->second;
  ++pair.touching;
  pair.pendingExit = false;
  if (!fresh) return;
  const bool flip = ca->instanceId() > cb->instanceId();
  Collider2D* a = flip ? cb : ca;
  Collider2D* b = flip ? ca : cb;
  pair.a = a;
  pair.b = b;
  pair.enteredStamp = stamp;
  if (Heard(*a, kHookCollisionStay) || Heard(*b, kHookCollisionStay)) Watch(key, pair);
  if (!Heard(*a, kHookCollisionEnter) && !Heard(*b, kHookCollisionEnter)) return;
  ContactEvent e{ContactKind::CollisionEnter, a, b, {}, {}};
  Manifold(*contact, flip, e.contacts);
  b2Body* ba = (flip ? fb : fa)->GetBody();
  b2Body* bb = (flip ? fa : fb)->GetBody();
  e.relativeVelocity = FromB2(ba->GetLinearVelocity() - bb->GetLinearVelocity());
  events.push_back(std::move(e));
}

void PhysicsWorld::EndContact(b2Contact* contact) {
  Collider2D* ca = ColliderOf(contact->GetFixtureA());
  Collider2D* cb = ColliderOf(contact->GetFixtureB());
  if (!ca || !cb) return;
  auto it = collisions.find(KeyOf(*ca, *cb));
  if (it == collisions.end()) return;
  if (--it->second.touching > 0) return;
  if (stepping || quiet > 0) {
    it->second.pendingExit = true;
    Watch(it->first, it->second);
    return;
  }
  if (PairHeard(it->second.a, it->second.b, kHookCollisionExit))
    events.push_back({ContactKind::CollisionExit, it->second.a, it->second.b, {}, {}});
  collisions.erase(it);
}

void PhysicsWorld::CollectCollisions() {
  // Most touching pairs are a pile resting on the floor that nobody asks about: only the pairs
  // watched are looked at, in key order as the reports go out, and only one somebody hears
  // looks up its contacts, through its own body's list rather than the world's.
  if (watchedComponents != engine.componentsAdded()) {
    watchedComponents = engine.componentsAdded();
    watched.clear();
    for (auto& [key, pair] : collisions) watched.push_back(key), pair.watched = true;
  } else {
    std::sort(watched.begin(), watched.end());
    watched.erase(std::unique(watched.begin(), watched.end()), watched.end());
  }
  std::size_t kept = 0;
  for (const PairKey& key : watched) {
    auto it = collisions.find(key);
    if (it == collisions.end()) continue;
    CollisionPair& p = it->second;
    if (p.touching <= 0) {
      if (p.pendingExit && PairHeard(p.a, p.b, kHookCollisionExit))
        events.push_back({ContactKind::CollisionExit, p.a, p.b, {}, {}});
      collisions.erase(it);
      continue;
    }
    if (p.enteredStamp != stamp && !PairHeard(p.a, p.b, kHookCollisionStay)) {
      p.watched = false;
      continue;
    }
    watched[kept++] = key;
    if (p.enteredStamp == stamp) continue;
    ContactEvent e{ContactKind::CollisionStay, p.a, p.b, {}, {}};
    const Collider2D* ca = p.a.get();
    const Collider2D* cb = p.b.get();
    // A body lists its contacts newest first, as the world does: the points keep their order.
    if (ca->body_)
      for (b2ContactEdge* edge = ca->body_->body->GetContactList(); edge; edge = edge->next) {
        b2Contact& c = *edge->contact;
        if (!c.IsTouching() || c.GetFixtureA()->IsSensor() || c.GetFixtureB()->IsSensor()) continue;
        const Collider2D* fa = ColliderOf(c.GetFixtureA());
        const Collider2D* fb = ColliderOf(c.GetFixtureB());
        if ((fa == ca && fb == cb) || (fa == cb && fb == ca)) Manifold(c, fa->instanceId() > fb->instanceId(), e.contacts);
      }
    const Rigidbody2D* ra = ca->attachedRigidbody();
    const Rigidbody2D* rb = cb->attachedRigidbody();
    e.relativeVelocity = (ra ? ra->velocity() : Vec2{}) - (rb ? rb->velocity() : Vec2{});
    events.push_back(std::move(e));
  }
  watched.resize(kept);
}

void PhysicsWorld::ScanTriggers() {
  struct Query final : b2QueryCallback {
    PhysicsWorld* self;
    Collider2D* c;
    b2Fixture* f;
    int32 fChild = 0;
    bool ReportFixture(b2Fixture* g) override {
      Collider2D* d = ColliderOf(g);
      if (!d || d == c || !d->body_ || !g->GetBody()->IsEnabled()) return true;
      if (d->body_ == c->body_) return true;  // parts of one body do not meet
      if (!c->body_->rigidbody && !d->body_->rigidbody) return true;
      if (!self->Collide(*c, *d)) return true;
      const PairKey key = KeyOf(*c, *d);
      auto it = self->triggers.find(key);
      if (it != self->triggers.end() && it->second.stamp == self->stamp) return true;
      // A chain is many shapes in one fixture: any of its segments may be the one that meets.
      bool overlap = false;
      for (int32 child = 0; child < g->GetShape()->GetChildCount() && !overlap; ++child)
        overlap = b2TestOverlap(f->GetShape(), fChild, g->GetShape(), child, f->GetBody()->GetTransform(),
                                g->GetBody()->GetTransform());
      if (!overlap) return true;
      if (it == self->triggers.end()) {
        const bool cFirst = c->instanceId() < d->instanceId();
        TriggerPair p{cFirst ? Ref<Collider2D>(c) : Ref<Collider2D>(d), cFirst ? Ref<Collider2D>(d) : Ref<Collider2D>(c),
                      self->stamp};
        if (self->Heard(*c, kHookTriggerEnter) || self->Heard(*d, kHookTriggerEnter))
          self->events.push_back({ContactKind::TriggerEnter, p.a, p.b, {}, {}});
        self->triggers.emplace(key, std::move(p));
      } else {
        it->second.stamp = self->stamp;
        if (self->Heard(*c, kHookTriggerStay) || self->Heard(*d, kHookTriggerStay))
          self->events.push_back({ContactKind::TriggerStay, it->second.a, it->second.b, {}, {}});
      }
      return true;
    }
  } query;
  query.self = this;
  for (Collider2D* c : colliders) {
    if (!c->isTrigger_ || !c->body_ || !c->body_->body->IsEnabled()) continue;
    query.c = c;
    for (b2Fixture* f : c->fixtures_) {
      query.f = f;
      for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
        query.fChild = child;
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), child);
        world.QueryAABB(&query, box);
      }
    }
  }
  for (auto it = triggers.begin(); it != triggers.end();) {
    if (it->second.stamp != stamp) {
      if (PairHeard(it->second.a, it->second.b, kHookTriggerExit))
        events.push_back({ContactKind::TriggerExit, it->second.a, it->second.b, {}, {}});
      it = triggers.erase(it);
    } else {
      ++it;
    }
  }
}

// ---------------------------------------------------------------- dispatch

void PhysicsWorld::Flush() {
  // A callback may disable or destroy colliders; their exits queue up and go out in turn.
  while (!events.empty()) {
    std::vector<ContactEvent> batch;
    batch.swap(events);
    for (const ContactEvent& e : batch) Dispatch(e);
  }
}

void PhysicsWorld::Dispatch(const ContactEvent& e) {
  const bool exit = e.kind == ContactKind::TriggerExit || e.kind == ContactKind::CollisionExit;
  const bool isCollision = e.kind >= ContactKind::CollisionEnter;
  // One record serves both sides: turned round between them.
  Collision2D collision;
  if (isCollision) {
    collision.contacts = e.contacts;
    // Stored normals point from a to b; a receiver wants them pointing at itself.
    for (auto& p : collision.contacts) p.normal = -p.normal;
    collision.relativeVelocity = e.relativeVelocity;
  }
  // Something switched off since the event was queued: its own exit has gone out. That is
  // judged once, before either side hears of it: a contact that began reaches both sides even
  // when the first one's callback switches itself off (a bomb that bursts on what it hits is
  // still felt by that thing), and its exit follows in the next batch.
  if (!exit && e.a && e.b && (!e.a->inWorld() || !e.b->inWorld())) return;
  for (int side = 0; side < 2; ++side) {
    Collider2D* self = (side == 0 ? e.a : e.b).get();
    Collider2D* other = (side == 0 ? e.b : e.a).get();
    if (!self || !other) return;  // a callback destroyed one of them: nothing left to name
    if (isCollision) {
      collision.collider = other;
      collision.otherCollider = self;
      collision.rigidbody = other->attachedRigidbody();
      collision.otherRigidbody = self->attachedRigidbody();
      if (side == 1) {
        collision.contacts = e.contacts;  // a callback may have edited its copy
        collision.relativeVelocity = -e.relativeVelocity;
      }
    }
    GameObject* receivers[2];
    Receivers(*self, receivers);
    const Ref<GameObject> objects[2] = {receivers[0], receivers[1]};
    const Ref<Collider2D> otherRef = other;
    for (const Ref<GameObject>& object : objects) {
      // Callbacks may add components or destroy things: re-read everything each time
      // round, and stop as soon as the object or the other collider is gone.
      for (std::size_t i = 0;; ++i) {
        GameObject* o = object.get();
        Collider2D* oc = otherRef.get();
        if (!o || !oc || i >= o->components().size()) break;
        Component* c = o->components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        switch (e.kind) {
          case ContactKind::TriggerEnter: c->OnTriggerEnter2D(*oc); break;
          case ContactKind::TriggerStay: c->OnTriggerStay2D(*oc); break;
          case ContactKind::TriggerExit: c->OnTriggerExit2D(*oc); break;
          case ContactKind::CollisionEnter: c->OnCollisionEnter2D(collision); break;
          case ContactKind::CollisionStay: c->OnCollisionStay2D(collision); break;
          case ContactKind::CollisionExit: c->OnCollisionExit2D(collision); break;
        }
      }
    }
  }
}

// ---------------------------------------------------------------- solver teardown notices

void PhysicsWorld::SayGoodbye(b2Joint* joint) {
  if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->joint_ = nullptr;
}

void PhysicsWorld::SayGoodbye(b2Fixture* fixture) {
  if (Collider2D* c = ColliderOf(fixture)) std::erase(c->fixtures_, fixture);
}

}  // namespace tw

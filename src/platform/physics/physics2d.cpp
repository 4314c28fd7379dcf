/*
 * Runs the 2D physics of one engine on top of PhysicsWorld, which holds the solver world, the
 * layer matrix and the draw-order callback. FixedStep leads to Simulate, which advances that
 * world. Layer setters edit the matrix on both sides and then have existing contacts filtered
 * anew. The point queries end in OverlapPointAll and the ray and line queries in RaycastAll, which
 * itself uses the point query for colliders at the origin. Queries see transforms moved since the
 * last step only after a sync.
 */
#include "platform/physics/physics2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"

namespace tw {

namespace {
// "Unlimited" casts stop here: a thousand times the game's view, and short enough that
// float precision along the ray stays below a thousandth of a unit.
constexpr float kMaxCastLength = 1e4f;

bool ValidLayer(int layer) {
  if (layer >= 0 && layer < kLayerCount) return true;
  log::Error("layer {} is outside 0..{}", layer, kLayerCount - 1);
  return false;
}
}  // namespace

Rigidbody2D* RaycastHit2D::rigidbody() const {
  Collider2D* c = collider.get();
  return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit2D::transform() const {
  Collider2D* c = collider.get();
  return c ? c->transform() : nullptr;
}

// Looks for the existing system before adding one, so repeated calls share a single world per
// engine.
Physics2D& Physics2D::Of(Engine& engine) {
  if (auto* p = engine.GetSystem<Physics2D>()) return *p;
  return *engine.AddSystem(std::make_unique<Physics2D>(engine));
}

Physics2D::Physics2D(Engine& engine) : world_(std::make_unique<PhysicsWorld>(engine)) {}
Physics2D::~Physics2D() = default;

void Physics2D::FixedStep(Engine&, float dt) { Simulate(dt); }

void Physics2D::Simulate(float dt) {
  // Written as a negation so that NaN is refused along with zero and negative steps.
  if (!(dt > 0)) return;
  // The iteration counts are public fields that may hold anything; at least one pass of each is
  // run.
  world_->Step(dt, std::max(1, velocityIterations), std::max(1, positionIterations));
}

void Physics2D::SyncTransforms() { world_->Sync(); }

Vec2 Physics2D::gravity() const { return FromB2(world_->world.GetGravity()); }
void Physics2D::SetGravity(Vec2 g) { world_->world.SetGravity(ToB2(g)); }

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) return;
  auto& m = world_->matrix;
  if (ignore) {
    // Both rows change together: ignoring layers 2 and 5 clears bit 5 of row 2 and bit 2 of row 5.
    m[a] &= ~LayerBit(b);
    m[b] &= ~LayerBit(a);
  } else {
    m[a] |= LayerBit(b);
    m[b] |= LayerBit(a);
  }
  world_->RefilterAll();
}

// A layer outside the range collides with nothing, so it is reported as ignored.
bool Physics2D::GetIgnoreLayerCollision(int a, int b) const { return !LayersCollide(a, b); }

void Physics2D::SetLayerCollisionMask(int layer, LayerBits mask) {
  if (!ValidLayer(layer)) return;
  // The matrix is symmetric: a pair collides only if both sides agree, so write both.
  for (int other = 0; other < kLayerCount; ++other) {
    const bool on = (mask >> other) & 1u;
    auto& m = world_->matrix;
    // When other equals layer, both lines write the same bit to the same value, so the diagonal
    // needs no special case.
    m[layer] = on ? m[layer] | LayerBit(other) : m[layer] & ~LayerBit(other);
    m[other] = on ? m[other] | LayerBit(layer) : m[other] & ~LayerBit(layer);
  }
  world_->RefilterAll();
}

LayerBits Physics2D::GetLayerCollisionMask(int layer) const {
  return layer >= 0 && layer < kLayerCount ? world_->matrix[layer] : 0;
}

bool Physics2D::LayersCollide(int a, int b) const {
  // LayerBit is 0 for an invalid layer, which ends the test before the matrix is indexed with it.
  return LayerBit(a) && LayerBit(b) && (world_->matrix[a] & LayerBit(b));
}

void Physics2D::SetDrawnAbove(DrawnAbove above) { world_->drawnAbove = std::move(above); }

bool Physics2D::IsDrawnAbove(const Collider2D& a, const Collider2D& b) const {
  if (world_->drawnAbove) return world_->drawnAbove(a, b);
  return a.gameObject()->instanceId() > b.gameObject()->instanceId();
}

int Physics2D::bodyCount() const { return world_->world.GetBodyCount() - 1; }  // less the ground
int Physics2D::contactCount() const { return world_->world.GetContactCount(); }
// The solver's profile is in milliseconds.
double Physics2D::lastSolverSeconds() const { return world_->world.GetProfile().step / 1000.0; }

// ---------------------------------------------------------------- queries

namespace {
bool Wanted(const Collider2D& c, LayerBits mask, bool triggers) {
  return (LayerBit(c.gameObject()->layer()) & mask) && (triggers || !c.isTrigger());
}
}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, LayerBits mask) {
  if (autoSyncTransforms_) world_->Sync();
  struct Query final : b2QueryCallback {
    b2Vec2 p;
    LayerBits mask;
    bool triggers;
    std::vector<Collider2D*> found;
    bool ReportFixture(b2Fixture* f) override {
      // The box query only preselects by bounding box, so TestPoint decides. A collider made of
      // several fixtures can come up more than once and is kept once.
      Collider2D* c = ColliderOf(f);
      if (c && Wanted(*c, mask, triggers) && f->TestPoint(p) &&
          std::find(found.begin(), found.end(), c) == found.end())
        found.push_back(c);
      // True keeps the query going; false would end it at the first fixture.
      return true;
    }
  } q;
  q.p = ToB2(point);
  q.mask = mask;
  q.triggers = queriesHitTriggers_;
  b2AABB box;
  // A tiny box around the point, enough for the broad phase to offer candidates.
  box.lowerBound = q.p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = q.p + b2Vec2(1e-4f, 1e-4f);
  world_->world.QueryAABB(&q, box);
  // Ties (two colliders on one object, or an order the renderer cannot tell) go to the
  // newer collider, so the answer never depends on the broad phase's order.
  std::sort(q.found.begin(), q.found.end(), [this](Collider2D* x, Collider2D* y) {
    // Asked both ways, because two false answers are what reveals a tie.
    if (IsDrawnAbove(*x, *y)) return true;
    if (IsDrawnAbove(*y, *x)) return false;
    return x->instanceId() > y->instanceId();
  });
  return q.found;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerBits mask) {
  auto all = OverlapPointAll(point, mask);
  return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerBits mask) {
  std::vector<RaycastHit2D> hits;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(direction.x) ||
      !std::isfinite(direction.y) || std::isnan(distance)) {
    log::Error("ray cast from ({}, {}) towards ({}, {}) refused: not a finite ray", origin.x, origin.y, direction.x,
               direction.y);
    return hits;
  }
  // Compares the squared length, so directions shorter than about 1e-9 count as zero and are never
  // normalized.
  const bool pointQuery = direction.SqrLength() < 1e-18f;
  // An infinite distance becomes the cap here, which also keeps the end point and the hit
  // distances finite.
  const float length = std::min(distance, kMaxCastLength);
  // A point query, or a length of zero or less, looks for colliders at the origin even when
  // queriesStartInColliders is off.
  if (pointQuery || queriesStartInColliders_ || !(length > 0)) {
    for (Collider2D* c : OverlapPointAll(origin, mask)) hits.push_back({c, origin, {}, 0, 0});
    if (pointQuery || !(length > 0)) return hits;
  } else if (autoSyncTransforms_) {
    // The other branch has already synced inside OverlapPointAll.
    world_->Sync();
  }
  struct Cast final : b2RayCastCallback {
    LayerBits mask;
    bool triggers;
    float length;
    std::vector<RaycastHit2D>* hits;
    std::size_t inside;  // hits at the origin come first and stay
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      Collider2D* c = ColliderOf(f);
      if (!c || !Wanted(*c, mask, triggers)) return -1;  // ignore and go on
      for (auto& h : *hits)
        if (h.collider == c) {
          // Fixtures arrive in no particular order, so a collider hit at 0.6 and then at 0.4 ends
          // with 0.4. Hits at the origin have fraction 0 and cannot be replaced.
          if (fraction < h.fraction) h = {c, FromB2(point), FromB2(normal), fraction * length, fraction};
          return 1;
        }
      hits->push_back({c, FromB2(point), FromB2(normal), fraction * length, fraction});
      // Returning 1 leaves the ray at full length so that farther colliders are still found;
      // returning the fraction would clip it to this hit.
      return 1;
    }
  } cast;
  cast.mask = mask;
  cast.triggers = queriesHitTriggers_;
  cast.length = length;
  cast.hits = &hits;
  // Taken before the cast, this marks where sorting starts, so the hits at the origin keep their
  // topmost-first order.
  cast.inside = hits.size();
  const Vec2 d = direction.Normalized();
  // From (1, 1) along (0, 2) with length 10 the ray ends at (1, 11); a hit at fraction 0.3 lies at
  // distance 3.
  world_->world.RayCast(&cast, ToB2(origin), ToB2(origin + d * length));
  // A collider hit at the origin keeps its zero distance even if the ray also leaves it.
  std::stable_sort(hits.begin() + static_cast<std::ptrdiff_t>(cast.inside), hits.end(),
                   [](const RaycastHit2D& x, const RaycastHit2D& y) { return x.fraction < y.fraction; });
  return hits;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerBits mask) {
  auto hits = RaycastAll(origin, direction, distance, mask);
  // The front is the topmost collider at the origin if there is one, otherwise the nearest along
  // the ray. An empty result converts to false.
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vec2 start, Vec2 end, LayerBits mask) {
  // A line of zero length is a point query at its start.
  return RaycastAll(start, end - start, (end - start).Length(), mask);
}

RaycastHit2D Physics2D::Linecast(Vec2 start, Vec2 end, LayerBits mask) {
  auto hits = LinecastAll(start, end, mask);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

}  // namespace tw

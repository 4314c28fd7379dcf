/*
 * Connects a collider component to its Box2D fixtures. Enabling adds it to the physics world and
 * disabling removes it; in between, trigger and density changes are written to the live fixtures,
 * while an offset change rebuilds them. Settings are stored even when there are no fixtures. The
 * queries read the fixtures, so without any they return an empty result.
 */
#include "platform/physics/collider2d.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"

namespace tw {

GameObject* Collision2D::gameObject() const {
  // The reference is weak: once the collider is destroyed this gives null, and so does the method.
  Collider2D* c = collider.get();
  return c ? c->gameObject() : nullptr;
}

Transform* Collision2D::transform() const {
  Collider2D* c = collider.get();
  return c ? c->transform() : nullptr;
}

Collider2D::Collider2D() = default;
Collider2D::~Collider2D() = default;

void Collider2D::OnEnable() { Physics2D::Of(engine()).world().AddCollider(*this); }

void Collider2D::OnDisable() {
  if (PhysicsWorld* w = ExistingWorld(engine())) w->RemoveCollider(*this);
}

void Collider2D::ShapeChanged() {
  // Tests registered_ and not fixtures_, so a registered collider without fixtures can still gain
  // some from a new shape.
  if (!registered_) return;
  if (PhysicsWorld* w = ExistingWorld(engine())) w->Rebuild(*this);
}

void Collider2D::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  for (b2Fixture* f : fixtures_) {
    f->SetSensor(trigger);
    // Contacts that already exist were set up under the old flag; Refilter makes Box2D look at
    // them again.
    f->Refilter();
  }
}

void Collider2D::SetOffset(Vec2 offset) {
  if (offset_ == offset) return;
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetDensity(float density) {
  density_ = density < 0 ? 0 : density;
  for (b2Fixture* f : fixtures_) f->SetDensity(density_);
  // Box2D does not update a body's mass when a fixture's density changes, so the rigidbody
  // recomputes it. A static collider has none to update.
  if (body_ && body_->rigidbody) body_->rigidbody->ApplyMass();
}

void Collider2D::SetSharedMaterial(PhysicsMaterialRef material) {
  material_ = std::move(material);
  // The next step picks the change up, as it does edits of the material itself.
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return body_ ? body_->rigidbody : nullptr; }

Bounds Collider2D::bounds() const {
  if (fixtures_.empty()) return {};
  const b2Transform& xf = body_->body->GetTransform();
  bool first = true;
  Vec2 lo{}, hi{};
  // Grows the box by a circle of radius r around p: (2, 3) with r = 1 covers (1, 2) to (3, 4). The
  // first point sets both corners, otherwise the world origin would be included.
  auto add = [&](Vec2 p, float r) {
    const Vec2 a{p.x - r, p.y - r}, b{p.x + r, p.y + r};
    if (first) lo = a, hi = b, first = false;
    lo = {std::min(lo.x, a.x), std::min(lo.y, a.y)};
    hi = {std::max(hi.x, b.x), std::max(hi.y, b.y)};
  };
  for (const b2Fixture* f : fixtures_) {
    const b2Shape* s = f->GetShape();
    switch (s->GetType()) {
      case b2Shape::e_circle: {
        auto* c = static_cast<const b2CircleShape*>(s);
        add(FromB2(b2Mul(xf, c->m_p)), c->m_radius);
        break;
      }
      case b2Shape::e_polygon: {
        // The solver's skin is left out: bounds follow the shape as it was given.
        auto* p = static_cast<const b2PolygonShape*>(s);
        // An ordinary polygon's radius is just the skin, which leaves r at 0; only a larger radius
        // widens the box.
        const float r = p->m_radius - b2_polygonRadius;
        for (int i = 0; i < p->m_count; ++i) add(FromB2(b2Mul(xf, p->m_vertices[i])), r);
        break;
      }
      case b2Shape::e_edge: {
        auto* e = static_cast<const b2EdgeShape*>(s);
        add(FromB2(b2Mul(xf, e->m_vertex1)), 0);
        add(FromB2(b2Mul(xf, e->m_vertex2)), 0);
        break;
      }
      default:
        break;
    }
  }
  const float z = transform()->position().z;
  return Bounds::FromMinMax({lo, z}, {hi, z});
}

bool Collider2D::OverlapPoint(Vec2 p) const {
  // Box2D finds no point inside an edge shape, so only pieces with an area can match.
  for (const b2Fixture* f : fixtures_)
    if (f->TestPoint(ToB2(p))) return true;
  return false;
}

std::vector<std::vector<Vec2>> Collider2D::WorldPolygons() const {
  std::vector<std::vector<Vec2>> out;
  for (const b2Fixture* f : fixtures_) {
    const b2Transform& xf = f->GetBody()->GetTransform();
    if (f->GetShape()->GetType() == b2Shape::e_circle) {
      // Round pieces as fine polygons, so a cut through a ball divides the ball too.
      auto* c = static_cast<const b2CircleShape*>(f->GetShape());
      const Vec2 centre = FromB2(b2Mul(xf, c->m_p));
      std::vector<Vec2> poly;
      for (int i = 0; i < kRoundPieceSides; ++i) {
        // Corners run counter-clockwise from the right: i = 8 of 32 is a quarter turn, straight
        // above the centre. They lie on the circle, so the outline's sides run slightly inside it.
        const float a = 2 * kPi * static_cast<float>(i) / kRoundPieceSides;
        poly.push_back(centre + Vec2{std::cos(a), std::sin(a)} * c->m_radius);
      }
      out.push_back(std::move(poly));
      continue;
    }
    // Edges enclose no area and give no outline, so the result can have fewer entries than
    // shapeCount().
    if (f->GetShape()->GetType() != b2Shape::e_polygon) continue;
    auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
    std::vector<Vec2> poly;
    for (int i = 0; i < p->m_count; ++i) poly.push_back(FromB2(b2Mul(xf, p->m_vertices[i])));
    out.push_back(std::move(poly));
  }
  return out;
}

}  // namespace tw

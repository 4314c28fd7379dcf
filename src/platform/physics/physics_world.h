#pragma once
// Internal to the physics layer: the solver world and the records that tie it to components.
// Only physics .cpp files include this; it brings in the solver's headers.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/transform.h"
#include "platform/math/affine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/joints2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/polygon_decomposition.h"
#include "platform/physics/rigidbody2d.h"

namespace tw {

/// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Frame2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static Frame2 FromAffine(const Affine& m) { return {m.cx.x, m.cx.y, m.cy.x, m.cy.y, m.t.x, m.t.y}; }
  static Frame2 Unpack(const std::array<float, 6>& p) { return {p[0], p[1], p[2], p[3], p[4], p[5]}; }
  std::array<float, 6> Pack() const { return {a, b, c, d, tx, ty}; }
  Vec2 operator()(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  float Det() const { return a * d - b * c; }
  /// The larger stretch of the two axes: what a circle's radius scales by.
  float MaxScale() const;
  bool Near(const Frame2& o) const;
};

/// A collider's shape in its object's local space, before the transform's scale.
struct ColliderGeometry {
  struct Circle {
    Vec2 center;
    float radius;
  };
  std::vector<Path2D> polygons;  // convex, at most 8 corners
  float polygonRadius = 0;       // rounds the polygons' corners
  std::vector<Circle> circles;
  /// Open polylines, each laid as one smooth chain (no snag where two segments meet).
  std::vector<Path2D> chains;
};

/// One solver body and the components that use it. A body moved by a step hands its pose to
/// its transform on the transform's next use, not at once: a pose nobody reads costs nothing.
struct PhysicsBody final : PoseSource {
  b2Body* body = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // null: the private static body of `owner`
  Collider2D* owner = nullptr;
  Transform* transform = nullptr;
  std::vector<Collider2D*> colliders;
  // The transform's pose at the last sync; a difference before a step means code moved it.
  Vec2 syncedPosition;
  float syncedAngle = 0;  // radians, from the world matrix's x axis
  Frame2 world;
  std::uint64_t transformVersion = 0;  // the transform's world version that `world` was read at
  std::uint64_t pose = 0;              // goes up whenever the synced pose is set
  // The synced angle's cosine and sine, as of pose `turnPose`.
  mutable std::uint64_t turnPose = ~std::uint64_t{0};
  mutable float turnCos = 1, turnSin = 0;
  // Per step: what freezing and kinematic moves must restore.
  Vec2 stepStart;
  Vec2 savedVelocity;
  float savedAngularVelocity = 0;
  bool moving = false;
  // The pose the last step left, while the transform has not taken it yet.
  b2Vec2 stepPosition{0, 0};
  float stepAngle = 0;
  // Whether a body above this one moves the transform's parent, as of `nestedEpoch` and
  // `nestedParent`: such a transform takes its pose at once, in the order bodies are kept.
  bool nested = false;
  std::uint64_t nestedEpoch = 0;
  const GameObject* nestedParent = nullptr;

  bool posePending() const { return transform->pendingPose() == this; }
  /// Makes the transform match the body's pose; code may have moved neither since they last matched.
  void WriteBack(b2Vec2 position, float angle);
  void ApplyPose(Transform&) override { WriteBack(stepPosition, stepAngle); }
};

enum class ContactKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };

/// A callback to make once the solver is idle. Contacts are oriented from a to b.
struct ContactEvent {
  ContactKind kind;
  Ref<Collider2D> a, b;
  std::vector<ContactPoint2D> contacts;  // normals from a towards b
  Vec2 relativeVelocity;                 // a's velocity minus b's
};

using PairKey = std::pair<std::uint64_t, std::uint64_t>;

struct TriggerPair {
  Ref<Collider2D> a, b;
  std::uint64_t stamp = 0;  // last step the overlap was seen
};

struct CollisionPair {
  Ref<Collider2D> a, b;
  int touching = 0;  // touching solver contacts (a collider can have several pieces)
  bool pendingExit = false;  // lost its last contact inside a step or a rebuild
  bool watched = false;      // its key is in PhysicsWorld::watched
  std::uint64_t enteredStamp = 0;
};

struct PhysicsWorld final : b2ContactListener, b2ContactFilter, b2DestructionListener {
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  Engine& engine;
  b2World world;
  b2Body* ground = nullptr;  // holds joints without a connected body
  std::vector<std::unique_ptr<PhysicsBody>> bodies;
  std::vector<Collider2D*> colliders;
  std::vector<Joint2D*> joints;
  std::array<LayerBits, kLayerCount> matrix;
  DrawnAbove drawnAbove;
  std::map<PairKey, TriggerPair> triggers;
  std::map<PairKey, CollisionPair> collisions;
  // The pairs a step's end must look at: those that ended, and those somebody may hear while
  // they stay. In no order, possibly repeated or gone; everything while `watchedComponents`
  // is not the engine's count of components added (one could be a new listener).
  std::vector<PairKey> watched;
  std::uint64_t watchedComponents = ~std::uint64_t{0};
  std::vector<ContactEvent> events;
  std::uint64_t stamp = 0;
  bool stepping = false;
  bool scanning = false;  // from a step's start to its callbacks: no game code runs
  int quiet = 0;  // inside a rebuild: lost contacts wait for the next step before they exit
  std::uint64_t bodyEpoch = 1;  // goes up as rigid bodies come and go

  // ---- membership
  void AddCollider(Collider2D& c);
  void RemoveCollider(Collider2D& c);
  /// Rebuilds a collider's fixtures, on whichever body it should now belong to.
  void Rebuild(Collider2D& c);
  void AddRigidbody(Rigidbody2D& rb);
  void RemoveRigidbody(Rigidbody2D& rb);
  /// After a body left or re-entered the simulation: ends its trigger overlaps.
  void BodyEnabledChanged(PhysicsBody& pb);
  void AddJoint(Joint2D& j);
  void RemoveJoint(Joint2D& j);
  bool TryCreate(Joint2D& j);
  void RefilterAll();

  // ---- stepping
  void Sync();
  void Step(float dt, int velocityIterations, int positionIterations);
  void Flush();

  // ---- helpers
  PhysicsBody* BodyFor(const Collider2D& c) const;
  /// Builds the collider's fixtures on `pb`. When it is already there, the fixtures whose
  /// shape has not changed stay (a shape that grows at its end rebuilds only the new part).
  void Attach(Collider2D& c, PhysicsBody& pb);
  void Detach(Collider2D& c);
  PhysicsBody* CreateBody(Transform& t, b2BodyType type, Rigidbody2D* rb, Collider2D* owner);
  void DestroyBody(PhysicsBody* pb);
  void SyncBody(PhysicsBody& pb);
  /// Layer and material changes; false when the shape must be rebuilt.
  bool SyncCollider(Collider2D& c, PhysicsBody& pb);
  /// After a step: the body's new pose goes to its transform, now or on the transform's next use.
  void HandOverPose(PhysicsBody& pb);
  /// Writes a pose the transform has not taken yet in now, before the body's records are used.
  static void Settle(PhysicsBody& pb) {
    if (pb.posePending()) pb.transform->Settle();
  }
  Frame2 FrameFor(const Collider2D& c, const PhysicsBody& pb) const;
  const PhysicsMaterial2D* MaterialOf(const Collider2D& c) const;
  void DropTriggerPairs(const Collider2D& c);
  void CollectCollisions();
  void Watch(const PairKey& key, CollisionPair& pair) {
    if (!pair.watched) pair.watched = true, watched.push_back(key);
  }
  void ScanTriggers();
  void Dispatch(const ContactEvent& e);
  /// Whether a component that hears about `c` overrides the hook: a report nobody would
  /// read is not built.
  bool Heard(const Collider2D& c, PhysicsHook hook) {
    if (scanning && c.heardStamp_ == stamp) return (c.heard_ & hook) != 0;
    return (HooksHeard(c) & hook) != 0;
  }
  std::uint8_t HooksHeard(const Collider2D& c);
  bool PairHeard(const Ref<Collider2D>& a, const Ref<Collider2D>& b, PhysicsHook hook);
  bool Collide(const Collider2D& a, const Collider2D& b) const;

  // ---- solver callbacks
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* fixture) override;
};

inline Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
/// Same pair, same key, whichever collider comes first.
PairKey KeyOf(const Collider2D& a, const Collider2D& b);
/// The solver world of an engine that has one, else null (nothing is in a world yet).
PhysicsWorld* ExistingWorld(Engine& engine);

}  // namespace tw

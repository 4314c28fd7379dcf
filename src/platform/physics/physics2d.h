#pragma once
// Physics2D: the 2D physics world of an engine, its settings, layers and queries.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/math/vec.h"
#include "platform/physics/layer_mask.h"

namespace tw {

class Collider2D;
class Rigidbody2D;
struct PhysicsWorld;

/// What a cast found. Weak: reads empty once the collider is gone.
struct RaycastHit2D {
  Ref<Collider2D> collider;
  Vec2 point;
  Vec2 normal;  // zero for a hit at the origin inside a collider
  float distance = 0;
  float fraction = 0;  // distance over the cast's length

  explicit operator bool() const { return collider.get() != nullptr; }
  Rigidbody2D* rigidbody() const;
  Transform* transform() const;
};

/// True when `a`'s object is drawn above `b`'s. The renderer supplies it (sorting layer,
/// order in layer, place in the draw list), so physics needs no knowledge of drawing.
using DrawnAbove = std::function<bool(const Collider2D& a, const Collider2D& b)>;

constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

/// One per engine, added on first use. Steps at the engine's fixed rate: before a step,
/// objects moved by code (kinematic, static or any other) carry their bodies along; after
/// it, bodies move their transforms; then contacts are reported to every enabled component
/// of both objects.
/// Trigger contacts are tracked here, not by the solver, so a trigger reports overlaps with
/// kinematic and static colliders too, as long as one of the two has a Rigidbody2D.
/// Stay is reported on every step of an overlap, sleeping or not.
/// Lifetime: owned by the Engine.
class Physics2D final : public EngineSystem {
 public:
  static Physics2D& Of(Engine& engine);
  explicit Physics2D(Engine& engine);
  ~Physics2D() override;

  void FixedStep(Engine& engine, float dt) override;
  /// One step of `dt` seconds with its callbacks, as FixedStep runs it.
  void Simulate(float dt);
  /// Brings bodies in line with transforms moved by code since the last step.
  void SyncTransforms();

  // ---- settings
  Vec2 gravity() const;
  void SetGravity(Vec2 g);
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }
  /// A cast that starts inside a collider hits it at distance 0.
  bool queriesStartInColliders() const { return queriesStartInColliders_; }
  void SetQueriesStartInColliders(bool on) { queriesStartInColliders_ = on; }
  /// Queries first bring bodies in line with moved transforms (SyncTransforms). Off by
  /// default: queries see the world as the last step left it, which is cheap (no walk over
  /// every body) and one step behind at most for objects moved by code.
  bool autoSyncTransforms() const { return autoSyncTransforms_; }
  void SetAutoSyncTransforms(bool on) { autoSyncTransforms_ = on; }
  int velocityIterations = 8;
  int positionIterations = 3;

  // ---- layers
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;
  /// The layers that `layer` collides with.
  void SetLayerCollisionMask(int layer, LayerBits mask);
  LayerBits GetLayerCollisionMask(int layer) const;
  bool LayersCollide(int a, int b) const;

  // ---- draw order, for point queries
  /// Without a provider, later-created objects count as drawn on top.
  /// Without one, later-created objects count as drawn on top.
  void SetDrawnAbove(DrawnAbove above);
  bool IsDrawnAbove(const Collider2D& a, const Collider2D& b) const;

  // ---- queries
  /// The topmost collider containing the point, or null.
  Collider2D* OverlapPoint(Vec2 point, LayerBits mask = kDefaultRaycastLayers);
  /// Every collider containing the point, topmost first.
  std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerBits mask = kDefaultRaycastLayers);
  /// The nearest hit. A zero direction makes it a point query (topmost collider at origin).
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfiniteDistance,
                       LayerBits mask = kDefaultRaycastLayers);
  /// Every collider hit, nearest first, each once; with a zero direction, topmost first.
  std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfiniteDistance,
                                       LayerBits mask = kDefaultRaycastLayers);
  RaycastHit2D Linecast(Vec2 start, Vec2 end, LayerBits mask = kDefaultRaycastLayers);
  std::vector<RaycastHit2D> LinecastAll(Vec2 start, Vec2 end, LayerBits mask = kDefaultRaycastLayers);

  int bodyCount() const;
  int contactCount() const;
  /// Seconds the solver itself took over the last step, by its own clock: what a benchmark
  /// subtracts to tell this layer's cost from the solver's.
  double lastSolverSeconds() const;
  PhysicsWorld& world() { return *world_; }

 private:
  std::unique_ptr<PhysicsWorld> world_;
  bool queriesHitTriggers_ = true;
  bool queriesStartInColliders_ = true;
  bool autoSyncTransforms_ = false;
};

}  // namespace tw

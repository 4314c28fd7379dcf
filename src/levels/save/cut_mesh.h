#pragma once
// The cutting levels: one swipe slices what it crosses; a falling piece tagged "Cutting" that
// lands on the zombie saves the girl, one that lands on her loses the level.
#include <memory>
#include <string>
#include <string_view>

#include "game_core/input_handler.h"
#include "platform/math/vec.h"
#include "platform/physics/layer_mask_field.h"
#include "platform/tasks/task.h"

namespace tw {

class Collider2D;
class LineRenderer;
class Rigidbody2D;
class Sprite;
class SpriteRenderer;
class Transform;
struct Collision2D;
class CutMeshZombie;

/// Lifetime: a component of a cutting level. Cuts every pictured object on `layerMask` that a
/// swipe crosses; the first swipe that divides something ends the player's input. Whatever hangs
/// from a cut object by a joint (the joint sits on the hanging thing, connected to the cut
/// object's body) goes with the piece its connected anchor lies on, so a cut rope lets go of
/// its crate.
class LinecastCutter : public Component {
 public:
  static constexpr const char* ClassName = "LinecastCutter";
  Ref<LevelItem> manager;
  Ref<Transform> tfParent;
  LayerMask layerMask = kDefaultRaycastLayers;

  void LinecastCut(Vec2 lineStart, Vec2 lineEnd);
  /// A hit is cut only if its object shows a picture.
  static bool HitCounts(const Collider2D& hit);
  std::string_view TypeName() const override { return ClassName; }

 private:
  /// Joints connected to `from` at a point on `pieceSide` of the cut now hold on to `to`.
  void HandOverJoints(Rigidbody2D* from, Rigidbody2D* to, Vec2 lineStart, Vec2 lineEnd, int pieceSide);
};

/// The swipe: a two-point preview while the finger moves, the cut when it lifts.
class CutMeshInput : public InputHandler {
 public:
  static constexpr const char* ClassName = "CutMeshInput";
  Ref<LineRenderer> lineRenderer;
  Ref<LinecastCutter> cutter;
  Vec2 selectPosition{};
  bool isSelect = false;

  void Start() override;
  void OnSelect() override;
  void OnDrag() override;
  void OnRelease() override;
  std::string_view TypeName() const override { return ClassName; }
};

/// The girl of the cutting levels: anything tagged "Cutting" that reaches her loses the level.
class CutMeshGirl : public Component {
 public:
  static constexpr const char* ClassName = "CutMeshGirl";
  Ref<CutMeshZombie> zombie;
  Ref<Transform> tfDie;
  std::shared_ptr<Sprite> spriteWin, spriteLose;
  bool isLose = false;

  void Awake() override { isLose = false; }
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnWin();
  std::string_view TypeName() const override { return ClassName; }

 private:
  void Hit(GameObject* other);
  Task ILose();
};

/// The zombie: the first "Cutting" piece that reaches it saves the girl, and the level is won
/// 3 s later unless she is hit first.
class CutMeshZombie : public Component {
 public:
  static constexpr const char* ClassName = "CutMeshZombie";
  Ref<CutMeshGirl> girl;
  Ref<Transform> tfDie;
  std::shared_ptr<Sprite> spriteLose;
  bool isDead = false;

  void OnTriggerEnter2D(Collider2D& other) override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  std::string_view TypeName() const override { return ClassName; }

 private:
  void Hit(GameObject* other);
  Task IWin();
};

/// A place that catches falling things: a DetectAnchor that enters its trigger is put back
/// where it started, moved by `offset`, and held there.
class CutMeshAnchor : public Component {
 public:
  static constexpr const char* ClassName = "CutMeshAnchor";
  Vec3 offset{};
  std::string_view TypeName() const override { return ClassName; }
};

/// Lifetime: a component beside a Rigidbody2D. Remembers its pose when it is made; on reaching
/// an anchor tagged `anchorTag` (any anchor when the tag is empty) it stops dead, takes that
/// pose shifted by the anchor's offset, and stays there as a kinematic body.
class DetectAnchor : public Component {
 public:
  static constexpr const char* ClassName = "DetectAnchor";
  Vec3 cachePosition{};
  Quat cacheRotation{};
  std::string anchorTag = "CutMeshAnchor";
  /// It has reached an anchor and is held there.
  bool held = false;

  void Awake() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  std::string_view TypeName() const override { return ClassName; }
};

/// A straight trail from where the primary button went down to where the pointer is now, shown
/// only while the button is held: the swipe made visible, drawn like the cut's own preview.
class MouseInputRepresentationBehaviour : public Component {
 public:
  static constexpr const char* ClassName = "MouseInputRepresentationBehaviour";
  Ref<LineRenderer> lineRenderer;
  Vec2 mouseStart{};

  void Start() override;
  void Update() override;
  std::string_view TypeName() const override { return ClassName; }

 private:
  bool held_ = false;
};

}  // namespace tw

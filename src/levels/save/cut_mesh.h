#pragma once
// The cutting levels: one swipe slices what it crosses; a falling piece tagged "Cutting" that
// lands on the zombie saves the girl, one that lands on her loses the level.
#include <memory>
#include <string>
#include <string_view>

#include "game_core/input_handler.h"
#include "platform/physics/layer_mask_field.h"
#include "platform/tasks/task.h"

namespace tw {

class Collider2D;
class LineRenderer;
class Sprite;
class SpriteRenderer;
class Transform;
struct Collision2D;
class CutMeshZombie;

/// Lifetime: a component of a cutting level. Cuts every pictured object on `layerMask` that a
/// swipe crosses; the first swipe that divides something ends the player's input.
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

}  // namespace tw

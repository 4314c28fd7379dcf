#pragma once
// The player's drawn line: a drawing while the finger moves, a falling body once it lifts.
#include <string_view>
#include <vector>

#include "levels/save/dynamic_object.h"
#include "platform/content/template_handle.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace tw {

class LineRenderer;
class PolygonCollider2D;
class Rigidbody2D;
class Transform;

/// Lifetime: created by DrawPhysicLine under the level's line parent; stays until the level is
/// cleared, even when its stroke was discarded. Kills the girl if it lands on her.
class LinePhysic : public EnemyOject, public DynamicObject {
 public:
  static constexpr const char* ClassName = "LinePhysic";
  Ref<LineRenderer> line;
  Ref<PolygonCollider2D> collider;
  Ref<Rigidbody2D> rigidbody;
  std::vector<Vec2> pointList;
  int smooth = 10;
  int pointCout = 0;
  int maxPoint = 300;
  bool IsDraw = false;

  LinePhysic() { pointList.reserve(100); }
  void OnInit();
  void AddPoint(Vec2 point);
  /// Accepts a stroke of 2 to maxPoint - 1 points and turns it into a falling body; any other
  /// is emptied and left without a collider.
  void OnRelease();
  void Active() override {}
  void DeActive() override;
  void OnHitCharacter() override;
  static Vec2 Vector2FromAngle(float degrees);
  std::string_view TypeName() const override { return ClassName; }

 private:
  void ApplyCollider();
};

/// Lifetime: a component of a survival level; owns at most one stroke in progress.
class DrawPhysicLine : public Component {
 public:
  static constexpr const char* ClassName = "DrawPhysicLine";
  Ref<Transform> lineTf;
  TemplateHandle linePhysicPf;
  Ref<LinePhysic> currentLine;
  bool isDraw = false;

  void OnSelect(Vec2 pos);
  void OnDrag(Vec2 pos);
  void OnRelease();
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

/*
 * Turns a finger's stroke into a physical line. DrawPhysicLine instantiates a LinePhysic on the
 * first touch, feeds it points and lets go of it on release. The line stores and draws the points
 * without gravity or an enabled collider, and on release it either gains both or is emptied.
 */
#include "levels/save/line_physic.h"

#include <cmath>

#include "levels/level_play.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/physics/polygon_colliders2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/stroke_band.h"
#include "platform/render/line_renderer.h"

namespace tw {

void LinePhysic::OnInit() {
  gameObject()->SetActive(true);
  if (Rigidbody2D* body = rigidbody.get()) body->SetGravityScale(0);
  if (PolygonCollider2D* c = collider.get()) c->SetEnabled(false);
  pointCout = 0;
  IsDraw = false;
}

void LinePhysic::AddPoint(Vec2 point) {
  pointList.push_back(point);
  if (LineRenderer* r = line.get()) {
    r->SetPositionCount(static_cast<int>(pointList.size()));
    r->SetPosition(r->positionCount() - 1, {point.x, point.y, 0});
  }
  ++pointCout;
}

void LinePhysic::OnRelease() {
  // With maxPoint 300, strokes of 2 to 299 points pass; a plain tap gives 1 point and is emptied,
  // as is a stroke of 300.
  if (pointCout > 1 && pointCout < maxPoint) {
    ApplyCollider();
    if (Rigidbody2D* body = rigidbody.get()) body->SetGravityScale(1);
    IsDraw = true;
  } else {
    pointList.clear();
    if (LineRenderer* r = line.get()) r->SetPositionCount(0);
  }
  pointCout = 0;
}

void LinePhysic::ApplyCollider() {
  PolygonCollider2D* c = collider.get();
  if (!c) return;
  const LineRenderer* r = line.get();
  // The band has one width, the mean of both ends: 0.2 and 0.4 give 0.3. Without a renderer it is
  // 0.1.
  const float width = r ? (r->startWidth() + r->endWidth()) * 0.5f : 0.1f;
  c->SetPaths({StrokeBandOutline(pointList, width, smooth)});
  c->SetEnabled(true);
}

void LinePhysic::DeActive() {
  if (Rigidbody2D* body = rigidbody.get()) body->SetConstraints(kFreezeAll);
}

void LinePhysic::OnHitCharacter() { LevelPlay::PlaySound(AudioType::LINE_HIT); }

// Unit vector for an angle measured from the +x axis towards +y: 90 gives about (0, 1).
Vec2 LinePhysic::Vector2FromAngle(float degrees) {
  const float a = degrees * 3.14159265f / 180.f;
  return {std::cos(a), std::sin(a)};
}

void DrawPhysicLine::OnSelect(Vec2 pos) {
  // A second touch before the release adds to the stroke in progress instead of making another
  // line.
  if (!currentLine) {
    Transform* parent = lineTf.get();
    GameObject* made = linePhysicPf.Instantiate(gameObject()->engine(), parent ? parent->gameObject() : nullptr);
    LinePhysic* made_line = made ? made->GetComponent<LinePhysic>() : nullptr;
    if (!made_line) {
      log::Error("DrawPhysicLine on '{}': the line template '{}' has no LinePhysic", gameObject()->Path(),
                 linePhysicPf.path());
      // currentLine is still empty here, so the drag and release that follow do nothing and the
      // next touch tries again.
      if (made) made->engine().Destroy(made);
      return;
    }
    // Touch points are world points used unchanged as the line's own points, so the line
    // starts at the world origin, unturned, whatever its parent's pose.
    made->transform()->SetPosition({0, 0, 0});
    made->transform()->SetRotation(Quat::Identity());
    currentLine = Ref<LinePhysic>(made_line);
    made_line->OnInit();
  }
  currentLine->AddPoint(pos);
  isDraw = false;
}

void DrawPhysicLine::OnDrag(Vec2 pos) {
  if (LinePhysic* l = currentLine.get()) l->AddPoint(pos);
}

void DrawPhysicLine::OnRelease() {
  LinePhysic* l = currentLine.get();
  if (!l) return;
  l->OnRelease();
  isDraw = l->IsDraw;
  // Dropping the reference leaves the line object in the scene and makes the next touch start a
  // new one.
  currentLine = {};
}

}  // namespace tw

#include "levels/save/draw_physic_input.h"

#include <vector>

#include "levels/save/hazards.h"
#include "levels/save/line_physic.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace tw {

namespace {

bool OverUi(Engine& engine) { return Input::Of(engine).IsPointerOverUI(0); }

bool Blocks(const Collider2D* hit) {
  const GameObject* o = hit->gameObject();
  return o->CompareTag(DrawPhysicInputAntiDrag::antiDragTag) || o->CompareTag(DrawPhysicInputAntiDrag::groundTag);
}

}  // namespace

void DrawPhysicInput::OnSelect() {
  if (OverUi(engine())) return;
  PointerWorldPoint();
  if (DrawPhysicLine* d = draw.get()) d->OnSelect(touchPosWorld2D);
}

void DrawPhysicInput::OnDrag() {
  PointerWorldPoint();
  if (DrawPhysicLine* d = draw.get()) d->OnDrag(touchPosWorld2D);
}

void DrawPhysicInput::OnRelease() {
  DrawPhysicLine* d = draw.get();
  if (!d) return;
  d->OnRelease();
  if (d->isDraw)
    if (LevelItem* item = level()) item->StartLevel();
}

void DrawPhysicInputAntiDrag::OnSelect() {
  if (OverUi(engine())) return;
  const std::vector<Collider2D*> hits = PointQuery();
  // A bomb wins over a no-draw area under the same finger: the area keeps out the pen, not the
  // finger, and which collider the query meets first is the broadphase's business.
  for (Collider2D* hit : hits)
    if (Boom* bomb = hit->gameObject()->GetComponent<Boom>()) {
      if (LevelItem* item = level()) item->StartLevel();
      bomb->Explosion();
      return;
    }
  for (Collider2D* hit : hits)
    if (Blocks(hit)) return;
  if (DrawPhysicLine* d = draw.get()) d->OnSelect(touchPosWorld2D);
}

void DrawPhysicInputAntiDrag::OnDrag() {
  DrawPhysicLine* d = draw.get();
  for (Collider2D* hit : PointQuery())
    if (Blocks(hit)) {
      // The stroke ends at its last point before the area; the level starts on lift.
      if (d) d->OnRelease();
      return;
    }
  if (d) d->OnDrag(touchPosWorld2D);
}

}  // namespace tw

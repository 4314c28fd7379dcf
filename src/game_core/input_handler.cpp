#include "game_core/input_handler.h"

#include "game_core/level_item.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"

namespace tw {

void InputHandler::OnInit(tw::LevelItem* item) {
  levelItem = Ref<tw::LevelItem>(item);
  cam = Ref<Camera>(Camera::main());
}

Vec3 InputHandler::PointerWorldPoint() {
  const Input& input = Input::Of(engine());
  const Vec2 screen = input.touchCount() > 0 ? input.GetTouch(0).position : input.mousePosition();
  Camera* c = cam.get();
  // Without a camera the pointer stays in screen units; a level without one is a content
  // mistake that the template check reports, so this only keeps the handler from crashing.
  const Vec3 world = c ? c->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vec3{screen.x, screen.y, 0};
  touchPosWorld2D = {world.x, world.y};
  return world;
}

std::vector<Collider2D*> InputHandler::PointQuery() {
  const Vec3 world = PointerWorldPoint();
  Camera* c = cam.get();
  const Vec3 forward = c ? c->forward() : Vec3{0, 0, 1};
  std::vector<Collider2D*> out;
  for (const RaycastHit2D& hit : Physics2D::Of(engine()).RaycastAll({world.x, world.y}, {forward.x, forward.y}))
    if (Collider2D* col = hit.collider.get()) out.push_back(col);
  return out;
}

}  // namespace tw

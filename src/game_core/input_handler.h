#pragma once
// InputHandler: a level's input strategy, fed by InputManager with the first touch's phases.
#include "game_core/level_item.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"
#include "platform/physics/collider2d.h"
#include "platform/render/camera.h"

namespace tw {


/// Lifetime: a component in the level instance's tree; dies with the instance.
class InputHandler : public Component {
 public:
  static constexpr const char* ClassName = "InputHandler";

  /// The dispatcher feeds the handler only while this is set.
  bool isActive = true;

  /// Keeps the level and takes the scene's main camera for pointer conversion.
  virtual void OnInit(tw::LevelItem* levelItem);
  /// The finger went down.
  virtual void OnSelect() {}
  /// The finger lifted.
  virtual void OnRelease() {}
  /// The finger moved.
  virtual void OnDrag() {}
  void SetActive(bool active) { isActive = active; }

  tw::LevelItem* level() const { return levelItem.get(); }
  Camera* camera() const { return cam.get(); }
  Vec2 lastTouchPos() const { return touchPosWorld2D; }
  std::string_view TypeName() const override { return ClassName; }

 protected:
  /// The pointer (the first touch, else the mouse) in world space through `cam`, at depth 0.
  /// Also stores its x and y in touchPosWorld2D.
  Vec3 PointerWorldPoint();
  /// Every collider at the pointer world point, in the physics engine's order (topmost first).
  std::vector<Collider2D*> PointQuery();
  /// The first hit, in query order, whose own object carries a T; null when none does.
  template <class T>
  T* PointQueryFirst() {
    for (Collider2D* hit : PointQuery())
      if (T* t = hit->gameObject()->GetComponent<T>()) return t;
    return nullptr;
  }

  Ref<Camera> cam;
  Ref<tw::LevelItem> levelItem;
  Vec2 touchPosWorld2D{};
};

}  // namespace tw

#pragma once
// Spring: a pad that catches whatever the level set moving, rides it down and up with its
// animation, and throws it off in its own direction at the speed it came in with.
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace tw {

class Collider2D;
class SkeletonAnimation;
class Transform;

/// Lifetime: a component on the spring's object, whose trigger collider is the catching area.
/// Carries one object at a time: ready, busy (riding the pad), launching, ready again once the
/// launched object has left the trigger.
class Spring : public Component {
 public:
  static constexpr const char* ClassName = "Spring";
  /// Launch direction (x and y); its length scales the launch speed.
  Vec3 springDirection{0, 1, 0};
  Ref<GameObject> collisionObj;
  Ref<Transform> parentCache;
  float stiffness = 1;
  Vec2 velocityCache{};
  Ref<SkeletonAnimation> animator;
  /// The pad: the moving part of the spring that the caught object rides.
  Ref<Transform> tfParent;
  bool isSpringEnd = true;
  std::string anim = "Spring";

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
  /// The animation has played out: let go and launch.
  void OnSpringEnd();
  std::string_view TypeName() const override { return ClassName; }

 private:
  void Ready();
  bool playing_ = false;
  // The caught object left the catching area before the launch (knocked off the pad): no exit
  // will come after it, so the spring frees itself at the launch.
  bool leftEarly_ = false;
};

}  // namespace tw

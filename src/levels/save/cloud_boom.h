#pragma once
// The cloud bomber: drifts across the sky once the level starts and lets its bombs go one by
// one, spread so that the last falls inside a five-second countdown.
#include <string_view>
#include <vector>

#include "levels/save/dynamic_object.h"
#include "platform/core/ref.h"
#include "platform/tasks/task.h"

namespace tw {

class Boom;
class Transform;

/// Lifetime: a component of a survival level. Its bombs are objects of the same level, hidden
/// until dropped.
class CloundBoom : public EnemyOject, public DynamicObject {
 public:
  static constexpr const char* ClassName = "CloundBoom";
  Ref<Transform> endPoint;
  /// World units per second.
  float moveSpeed = 2;
  /// Still to drop, first out first.
  std::vector<Ref<Boom>> boomList;
  float boomForce = 300;
  std::vector<Ref<Boom>> boomDropList;
  /// Seconds between two drops, fixed when dropping starts.
  float delay = 0;

  void Active() override;
  /// Stops dropping and drifting and freezes what it already dropped; bombs it still holds stay
  /// hidden where they are.
  void DeActive() override;
  std::string_view TypeName() const override { return ClassName; }

 private:
  Task IDrop();
  TaskHandle dropCoroutine_;
};

}  // namespace tw

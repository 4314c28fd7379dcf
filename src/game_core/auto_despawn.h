#pragma once
// AutoDespawn: a pooled object that goes back on its own a while after it appears.
#include "game_core/pool_element.h"

namespace tw {

/// Lifetime: a component of a pooled object; its pending despawn dies with it.
class AutoDespawn : public PoolElement {
 public:
  static constexpr const char* ClassName = "AutoDespawn";

  /// Seconds of real time the object stays after it is enabled.
  float timeLife = 0.2f;

  void OnEnable() override { DespawnSelf(timeLife); }
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

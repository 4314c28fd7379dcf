#pragma once
// The tutorial hand: glides from one point to another, again and again, until it is hidden.
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace tw {

class Transform;

/// Lifetime: a component; its glide is bound to it and stops when the hand is hidden.
class HandTutorial : public Component {
 public:
  static constexpr const char* ClassName = "HandTutorial";
  Ref<Transform> posStart, posEnd;

  void Start() override { Move(); }
  /// One glide of 5 s; it restarts itself when it ends.
  void Move();
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

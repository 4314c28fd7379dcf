#pragma once
// DoneScale: the levels' pop as a component that plays whenever it is enabled.
#include <functional>

#include "platform/core/component.h"

namespace tw {

/// Lifetime: a component; its pop dies with its object.
class DoneScale : public Component {
 public:
  static constexpr const char* ClassName = "DoneScale";

  /// Called when a pop ends; none unless set.
  std::function<void()> callback;
  void SetCallBack(std::function<void()> onDone) { callback = std::move(onDone); }

  void OnEnable() override;
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

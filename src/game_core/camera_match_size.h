#pragma once
// CameraMatchSize: fits an orthographic camera so it shows a fixed width of the world.
#include "platform/core/component.h"

namespace tw {

/// Lifetime: a component on a camera's object.
class CameraMatchSize : public Component {
 public:
  static constexpr const char* ClassName = "CameraMatchSize";
  /// The width the camera must show, in world units.
  float sceneWidth = 1080;

  /// sceneWidth / screenWidth x 0.5 x screenHeight, with the screen in pixels.
  static float OrthographicSizeFor(float sceneWidth, float screenWidth, float screenHeight);
  void Start() override;
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

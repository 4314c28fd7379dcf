#pragma once
// PaintStripes: fills its object's mesh with a striped paint layer held in memory, the kind
// of CPU texture the erase levels paint into. Content cannot describe pixels, so a scene
// places this component beside a MeshRenderer and gives it the colours.
#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace tw {
class ComponentRegistry;
}

namespace tw::app {

class PaintStripes final : public Component {
 public:
  Color first = Color::White();
  Color second = Color::Black();
  /// The square layer's side and the width of one band, in pixels.
  int size = 64;
  int band = 8;

  void Awake() override;
  std::string_view TypeName() const override { return "PaintStripes"; }
};

/// The component types of the game's own sample content.
void RegisterSampleComponents(ComponentRegistry& registry);

}  // namespace tw::app

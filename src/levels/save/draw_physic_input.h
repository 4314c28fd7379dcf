#pragma once
// The survival levels' input: the finger draws one line; in the anti-drag variant no line may
// start on or cross a no-draw area or the ground, and a tapped bomb goes off.
#include <string_view>

#include "game_core/input_handler.h"

namespace tw {

class DrawPhysicLine;

/// Lifetime: a component of a survival level, bound by the level's OnInit.
class DrawPhysicInput : public InputHandler {
 public:
  static constexpr const char* ClassName = "DrawPhysicInput";
  void SetDraw(Ref<DrawPhysicLine> d) { draw = std::move(d); }
  DrawPhysicLine* drawLine() const { return draw.get(); }

  void OnSelect() override;
  void OnDrag() override;
  /// Ends the stroke; an accepted one starts the level.
  void OnRelease() override;
  std::string_view TypeName() const override { return ClassName; }

 protected:
  Ref<DrawPhysicLine> draw;
};

class DrawPhysicInputAntiDrag : public DrawPhysicInput {
 public:
  static constexpr const char* ClassName = "DrawPhysicInputAntiDrag";
  static constexpr const char* antiDragTag = "AntiDrag";
  static constexpr const char* groundTag = "Ground";

  void OnSelect() override;
  void OnDrag() override;
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

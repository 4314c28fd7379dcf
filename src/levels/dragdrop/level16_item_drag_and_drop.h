#pragma once
// Level 16's roller: dip it in a tin, let it go on the cat. Paint never wins here; any
// paint on the cat, even none, is wrong.
#include "levels/dragdrop/level16_handle.h"
#include "levels/dragdrop/paint_brush.h"
#include "levels/dragdrop/press_and_hold_base.h"

namespace tw {


/// Lifetime: a component on the roller of main level 16.
class Level16ItemDragAndDrop : public PaintBrushOver<Level16Handle, AnswerType::Cat> {
 public:
  static constexpr const char* ClassName = "Level16ItemDragAndDrop";

  /// Paints the cat with the loaded paint (white for none) and shows the wrong feedback.
  void ChangeColorAndCheckWin(Level16Handle& cat) override;
  std::string_view TypeName() const override { return ClassName; }
};

/// Lifetime: a component on the element of main level 16 that the player presses and holds.
class Level16PressAndHoldHandle : public PressAndHoldBase {
 public:
  static constexpr const char* ClassName = "Level16PressAndHoldHandle";
  /// Raises CHECK_COMPLTETD_LEVEL_16 for the cat to hear.
  void I_StartHoldTimer() override;
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

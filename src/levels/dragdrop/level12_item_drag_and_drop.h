#pragma once
// Level 12's brush: dip it in a bucket, let it go on the dog. Only black paint wins.
#include "levels/dragdrop/level12_handle.h"
#include "levels/dragdrop/paint_brush.h"

namespace tw {


/// Lifetime: a component on the brush of main level 12.
class Level12ItemDragAndDrop : public PaintBrushOver<Level12Handle, AnswerType::Dog> {
 public:
  static constexpr const char* ClassName = "Level12ItemDragAndDrop";

  /// Paints the dog with the loaded paint and wins on black; any other paint is wrong.
  void ChangeColorAndCheckWin(Level12Handle& dog) override;
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

#pragma once
// UiMask: a mask on a UI object, shaped by its rect transform instead of a sprite.
#include "platform/render/sprite_mask.h"

namespace tw {

/// The rectangle of the object's rect transform (or the ellipse inside it, for a lens or a
/// torch beam) limits the graphics and sprites that interact with masks, as a sprite's
/// bounds do for a SpriteMask. It follows its object about the canvas; it draws nothing.
class UiMask : public SpriteMask {
 public:
  std::string_view TypeName() const override { return "UiMask"; }
};

}  // namespace tw

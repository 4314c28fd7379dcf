#pragma once
// SpriteMask: limits the sprites that interact with masks to inside or outside it.
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/component.h"
#include "platform/render/screen.h"

namespace tw {

class DrawContext;
class Sprite;

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

/// A simple mask: its shape is the screen-space bounding rectangle of its sprite, not the
/// sprite's alpha (the SDL renderers have no stencil, and rectangles clip for free).
/// Every mask a camera sees acts on every sprite of that camera that interacts with masks.
/// The mask itself draws nothing.
class SpriteMask : public Component {
 public:
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  /// The mask's rectangle in device pixels for this camera pass; none without a sprite.
  std::optional<PixelRect> PixelBounds(const DrawContext& context) const;
  std::string_view TypeName() const override { return "SpriteMask"; }

 private:
  std::shared_ptr<Sprite> sprite_;
};

/// Runs `draw` once per clip that the interaction asks for (once, unclipped, for None).
void DrawWithMask(DrawContext& context, SpriteMaskInteraction interaction,
                  const std::function<void()>& draw);

}  // namespace tw

#pragma once
// SpriteMask: limits the sprites and UI graphics that interact with masks to inside or
// outside it.
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/screen.h"

namespace tw {

class DrawContext;
class PixelBuffer;
class Sprite;

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

/// What a mask covers within its rectangle.
enum class MaskShape {
  /// The whole rectangle.
  Rectangle,
  /// The ellipse inside the rectangle (a lens, a torch beam, a spotlight), built from thin
  /// horizontal bands.
  Ellipse,
  /// Where the sprite's pixels are at least half opaque, in thin horizontal bands: a mask
  /// painted at run time (a sprite over a pixel buffer) shows what the paint uncovers. Only
  /// sprites with pixels in memory have such a shape; any other is its rectangle.
  Alpha,
};

/// A mask without a stencil: the SDL renderers have none, but they clip to rectangles for
/// free, so a mask is the set of disjoint device-pixel rectangles it covers and a masked
/// drawable is drawn once per rectangle. Its rectangle is the screen-space bounding box of
/// its sprite or, without one, of its object's rect transform (see UiMask); a turned mask
/// keeps that upright bounding box. Every mask a camera sees acts on every
/// drawable of that camera that interacts with masks. The mask itself draws nothing.
class SpriteMask : public Component {
 public:
  /// Height of one band of a curved shape, in device pixels: thin enough that the steps of
  /// the edge do not show, few enough that a masked picture is not drawn hundreds of times.
  static constexpr int kBandPixels = 3;

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  MaskShape shape() const { return shape_; }
  void SetShape(MaskShape shape) { shape_ = shape; }
  /// The mask's rectangle in device pixels for this camera pass; none without a sprite or
  /// a rect transform.
  std::optional<PixelRect> PixelBounds(const DrawContext& context) const;
  /// What the mask covers in device pixels for this camera pass, as disjoint rectangles.
  std::vector<PixelRect> PixelPieces(const DrawContext& context) const;
  std::string_view TypeName() const override { return "SpriteMask"; }

 private:
  std::shared_ptr<Sprite> sprite_;
  MaskShape shape_ = MaskShape::Rectangle;
};

/// The disjoint horizontal bands, `band` pixels high (the last may be lower), that make up
/// the ellipse inscribed in `bounds`; each band is as wide as the ellipse at its middle.
std::vector<PixelRect> EllipseBands(const PixelRect& bounds, int band);

/// The disjoint bands, `band` pixels high, covering the pixels of `pixels` whose alpha is at
/// least half when the buffer is stretched over `bounds` (its top row at the top); each band
/// takes the buffer row under its middle.
std::vector<PixelRect> AlphaBands(const PixelRect& bounds, const PixelBuffer& pixels, int band);

namespace detail {
void DrawMasked(DrawContext& context, SpriteMaskInteraction interaction, void (*draw)(void*), void* state);
}

/// Runs `draw` once per clip that the interaction asks for (once, unclipped, for None).
/// Every sprite and UI graphic of every frame comes through here, nearly all unmasked: that
/// case calls `draw` in place, with nothing wrapped or allocated around it.
template <class Draw>
void DrawWithMask(DrawContext& context, SpriteMaskInteraction interaction, Draw&& draw) {
  if (interaction == SpriteMaskInteraction::None) {
    draw();
    return;
  }
  using Fn = std::remove_reference_t<Draw>;
  detail::DrawMasked(
      context, interaction, [](void* state) { (*static_cast<Fn*>(state))(); },
      const_cast<void*>(static_cast<const void*>(std::addressof(draw))));
}

}  // namespace tw

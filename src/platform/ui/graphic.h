#pragma once
// Graphic: the base of everything a canvas draws (images, text).
#include <span>

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/math/vec.h"
#include "platform/render/sprite_mask.h"

namespace tw {

class Canvas;
class DrawContext;
class Texture;

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  /// A multiplier over the colour that a button sets for its state (pressed, disabled);
  /// kept apart so the game's own colour survives the button's feedback.
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  /// Whether pointer events can hit this graphic.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }
  /// Whether the sprite masks its canvas's camera sees limit where this graphic shows, as
  /// they do for sprite renderers; the canvas applies it around Draw.
  SpriteMaskInteraction maskInteraction() const { return mask_; }
  void SetMaskInteraction(SpriteMaskInteraction m) { mask_ = m; }

  RectTransform* rectTransform() const;
  /// The outermost enabled canvas above (or on) this object; null outside any canvas.
  Canvas* canvas() const;
  /// The colour's alpha times every canvas group above.
  float EffectiveAlpha() const;
  /// The colour to draw with: `color()` times the tint, with the effective alpha.
  Color drawColor() const;

  /// Draws into the canvas that is drawing; called in hierarchy order while the
  /// component is enabled and its object active.
  virtual void Draw(DrawContext& context, const Canvas& canvas);

 protected:
  /// A convex polygon given in 0..1 of `rect` (x right, y up), fanned from its first
  /// point, textured with the same fractions of the texture (or plain without one).
  void DrawFan(DrawContext& context, const Rect& rect, std::span<const Vec2> fractions,
               const Texture* texture, Color color) const;

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_ = true;
  SpriteMaskInteraction mask_ = SpriteMaskInteraction::None;
};

}  // namespace tw

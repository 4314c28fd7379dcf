#pragma once
// SpriteRenderer: draws a sprite on its object's transform, tinted and optionally masked.
#include <memory>

#include "platform/render/drawable.h"
#include "platform/render/sprite_mask.h"

namespace tw {

class Sprite;

class SpriteRenderer : public Drawable {
 public:
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  /// Multiplies the sprite's pixels; alpha fades it.
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool on) { flipX_ = on; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool on) { flipY_ = on; }
  SpriteMaskInteraction maskInteraction() const { return mask_; }
  void SetMaskInteraction(SpriteMaskInteraction m) { mask_ = m; }

  /// The sprite's corners in world space: bottom left, top left, top right, bottom right.
  /// False without a sprite.
  bool GetWorldCorners(Vec3 out[4]) const;

  void Draw(DrawContext& context) override;
  std::string_view TypeName() const override { return "SpriteRenderer"; }

 private:
  std::shared_ptr<Sprite> sprite_;
  Color color_ = Color::White();
  bool flipX_ = false, flipY_ = false;
  SpriteMaskInteraction mask_ = SpriteMaskInteraction::None;
};

}  // namespace tw

#pragma once
// Image: a sprite or a plain colour filling its rect transform, optionally part-filled.
#include <memory>
#include <vector>

#include "platform/ui/graphic.h"

namespace tw {

class Sprite;

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
  /// 2 top, 3 left.
  using FillOrigin = int;

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  /// Keeps the sprite's proportions, centred in the rect.
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }
  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin o) { fillOrigin_ = o; }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float a) { fillAmount_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on) { fillClockwise_ = on; }

  /// Sizes the rect to the sprite's pixels (100 sprite pixels per unit make one canvas
  /// unit per pixel). Nothing without a sprite.
  void SetNativeSize();
  /// The rectangle drawn into, in the object's space (the rect, shrunk for aspect).
  Rect DrawnRect() const;
  /// The filled polygon in 0..1 of the drawn rect (x right, y up), first point the fan
  /// centre; empty when nothing shows.
  std::vector<Vec2> FillPolygon() const;
  static constexpr int kMaxFillPoints = 8;

  void Draw(DrawContext& context, const Canvas& canvas) override;
  std::string_view TypeName() const override { return "Image"; }

 private:
  // FillPolygon into a buffer the caller keeps (every image, every frame); the point count.
  int FillInto(Vec2 out[kMaxFillPoints]) const;

  std::shared_ptr<Sprite> sprite_;
  bool preserveAspect_ = false;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  FillOrigin fillOrigin_ = 0;
  float fillAmount_ = 1;
  bool fillClockwise_ = true;
};

}  // namespace tw

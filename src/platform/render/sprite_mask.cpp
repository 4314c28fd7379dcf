#include "platform/render/sprite_mask.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/render/drawable.h"
#include "platform/render/sprite.h"

namespace tw {

std::optional<PixelRect> SpriteMask::PixelBounds(const DrawContext& context) const {
  if (!sprite_) return std::nullopt;
  const Rect b = sprite_->bounds();
  const Affine m = transform()->localToWorld();
  const Vec3 local[4] = {{b.x, b.y, 0}, {b.x, b.y + b.height, 0}, {b.x + b.width, b.y + b.height, 0},
                         {b.x + b.width, b.y, 0}};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vec3& c : local) {
    Vec2 p = context.ToPixel(m.Point(c));
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  const int ix0 = static_cast<int>(std::lround(x0)), iy0 = static_cast<int>(std::lround(y0));
  return PixelRect{ix0, iy0, static_cast<int>(std::lround(x1)) - ix0,
                   static_cast<int>(std::lround(y1)) - iy0};
}

void DrawWithMask(DrawContext& context, SpriteMaskInteraction interaction,
                  const std::function<void()>& draw) {
  if (interaction == SpriteMaskInteraction::None) {
    draw();
    return;
  }
  const auto& pieces = interaction == SpriteMaskInteraction::VisibleInsideMask
                           ? context.InsideMasks()
                           : context.OutsideMasks();
  for (const PixelRect& clip : pieces) {
    context.PushClip(clip);
    draw();
    context.PopClip();
  }
}

}  // namespace tw

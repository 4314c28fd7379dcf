/*
 * Turns a mask into upright pixel rectangles and draws content through them. PixelBounds projects
 * the mask to one box, and PixelPieces keeps it whole or cuts it into horizontal bands that
 * approximate an ellipse or a buffer's opaque parts. DrawMasked then repeats the drawing once per
 * rectangle under a matching clip.
 */
#include "platform/render/sprite_mask.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/drawable.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/sprite.h"

namespace tw {

std::optional<PixelRect> SpriteMask::PixelBounds(const DrawContext& context) const {
  Rect b;
  if (sprite_)
    b = sprite_->bounds();
  else if (const RectTransform* rt = gameObject()->rectTransform())
    b = rt->rect();
  else
    return std::nullopt;
  const Affine m = transform()->localToWorld();
  // All four corners are projected because the transform may rotate: a square 100 pixels wide
  // turned by 45 degrees gets a box about 141 wide.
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
  // Edges are rounded first and the size is their difference, so masks sharing an edge meet
  // exactly. From 10.4 to 20.6 becomes 10 to 21, width 11.
  const int ix0 = static_cast<int>(std::lround(x0)), iy0 = static_cast<int>(std::lround(y0));
  return PixelRect{ix0, iy0, static_cast<int>(std::lround(x1)) - ix0,
                   static_cast<int>(std::lround(y1)) - iy0};
}

std::vector<PixelRect> SpriteMask::PixelPieces(const DrawContext& context) const {
  const std::optional<PixelRect> bounds = PixelBounds(context);
  if (!bounds || bounds->empty()) return {};
  if (shape_ == MaskShape::Ellipse) return EllipseBands(*bounds, kBandPixels);
  // An alpha mask without a pixel buffer falls through to the whole box.
  if (shape_ == MaskShape::Alpha && sprite_ && sprite_->pixels())
    return AlphaBands(*bounds, *sprite_->pixels(), kBandPixels);
  return {*bounds};
}

std::vector<PixelRect> EllipseBands(const PixelRect& bounds, int band) {
  std::vector<PixelRect> bands;
  if (bounds.w <= 0 || bounds.h <= 0) return bands;
  band = std::max(1, band);
  const double cx = bounds.x + bounds.w / 2.0, cy = bounds.y + bounds.h / 2.0;
  const double rx = bounds.w / 2.0, ry = bounds.h / 2.0;
  for (int y = bounds.y; y < bounds.y + bounds.h; y += band) {
    const int h = std::min(band, bounds.y + bounds.h - y);
    // Each band takes the ellipse's width at its middle. For a 100 x 100 box at the origin with
    // bands of 10, the first has t = -0.9 and half about 21.8, so it spans 28 to 72.
    const double t = (y + h / 2.0 - cy) / ry;
    const double half = rx * std::sqrt(std::max(0.0, 1 - t * t));
    const int x0 = static_cast<int>(std::lround(cx - half)), x1 = static_cast<int>(std::lround(cx + half));
    if (x1 > x0) bands.push_back({x0, y, x1 - x0, h});
  }
  return bands;
}

std::vector<PixelRect> AlphaBands(const PixelRect& bounds, const PixelBuffer& pixels, int band) {
  std::vector<PixelRect> bands;
  if (bounds.empty() || pixels.width() <= 0 || pixels.height() <= 0) return bands;
  band = std::max(1, band);
  for (int y = bounds.y; y < bounds.y + bounds.h; y += band) {
    const int h = std::min(band, bounds.y + bounds.h - y);
    // The band's middle picks one buffer row for its full height: 8 rows over 32 pixels with bands
    // of 4 map the band at offset 12 to row 3.
    const int row = std::min(pixels.height() - 1,
                             static_cast<int>((y + h / 2.0 - bounds.y) * pixels.height() / bounds.h));
    int runStart = -1;
    // Runs one step past the right edge, where `opaque` stays false, to close a run that touches
    // the edge.
    for (int x = bounds.x; x <= bounds.x + bounds.w; ++x) {
      bool opaque = false;
      if (x < bounds.x + bounds.w) {
        const int col = std::min(pixels.width() - 1,
                                 static_cast<int>((x + 0.5 - bounds.x) * pixels.width() / bounds.w));
        opaque = (pixels.At(col, row) >> 24) >= 128;
      }
      if (opaque && runStart < 0) runStart = x;
      if (!opaque && runStart >= 0) {
        bands.push_back({runStart, y, x - runStart, h});
        runStart = -1;
      }
    }
  }
  return bands;
}

void detail::DrawMasked(DrawContext& context, SpriteMaskInteraction interaction, void (*draw)(void*),
                        void* state) {
  const auto& pieces = interaction == SpriteMaskInteraction::VisibleInsideMask
                           ? context.InsideMasks()
                           : context.OutsideMasks();
  for (const PixelRect& clip : pieces) {
    // `draw` runs once for every piece with the same state, so it must be repeatable; with no
    // pieces nothing is drawn.
    context.PushClip(clip);
    draw(state);
    context.PopClip();
  }
}

}  // namespace tw

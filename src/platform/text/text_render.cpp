/*
 * Turns a finished layout into one RGBA surface in two passes. The first rasterises the glyphs and
 * gathers the bounds of their ink; the surface size can depend on these, so the bitmaps are held
 * until the second pass blends them in layout order. Positions stay in box pixels until then, and
 * the image's origin shifts them to surface pixels.
 */
#include "platform/text/text_render.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/text/font_face.h"

namespace tw {
namespace {

struct Placed {
  std::shared_ptr<const GlyphBitmap> bitmap;
  int x, y;  // top-left of the bitmap in box pixels
  Rgba8 colour;
};

// Sides are half-open. The inverted start values make a fresh Rect empty and let the first Add set
// all four sides.
struct Rect {
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
  void Add(int ax0, int ay0, int ax1, int ay1) {
    x0 = std::min(x0, ax0), y0 = std::min(y0, ay0), x1 = std::max(x1, ax1), y1 = std::max(y1, ay1);
  }
};

// Straight-alpha "over": glyphs of one cluster overlap (matras, conjuncts) and must not
// darken or punch holes where they meet.
void Blend(std::uint8_t* dst, Rgba8 c, std::uint8_t coverage) {
  // Adding 127 rounds to nearest instead of down: alpha 255 with coverage 128 gives exactly 128.
  const int sa = (c.a * coverage + 127) / 255;
  if (sa == 0) return;
  const int da = dst[3];
  const int outA = sa + (da * (255 - sa) + 127) / 255;
  if (outA == 0) return;
  // Weights both colours by alpha, then divides by the resulting alpha because the surface holds
  // straight alpha. Over an empty pixel outA equals sa, so the glyph's colour comes through
  // unchanged.
  auto mix = [&](int s, int d) { return (s * sa * 255 + d * da * (255 - sa) + outA * 255 / 2) / (outA * 255); };
  dst[0] = static_cast<std::uint8_t>(mix(c.r, dst[0]));
  dst[1] = static_cast<std::uint8_t>(mix(c.g, dst[1]));
  dst[2] = static_cast<std::uint8_t>(mix(c.b, dst[2]));
  dst[3] = static_cast<std::uint8_t>(outA);
}

}  // namespace

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

TextImage RenderText(const TextLayout& layout) {
  std::vector<Placed> placed;
  placed.reserve(layout.glyphs.size());
  Rect ink;
  for (const PositionedGlyph& g : layout.glyphs) {
    if (!g.face) throw std::invalid_argument("text: a laid-out glyph has no font face");
    const float fx = std::floor(g.x);
    // Quarter-pixel step: x = 10.6 gives pixel 10 and step 2. Floor, unlike a cast, keeps the
    // fraction positive left of the box: -0.25 gives pixel -1 and step 3.
    const int subpixel = std::clamp(static_cast<int>((g.x - fx) * 4.0f), 0, 3);
    auto bm = g.face->Raster(g.glyph, g.size, subpixel);
    if (bm->width == 0 || bm->height == 0) continue;
    const int x = static_cast<int>(fx) + bm->left;
    const int y = static_cast<int>(std::lround(g.y)) - bm->top;
    ink.Add(x, y, x + bm->width, y + bm->height);
    placed.push_back({std::move(bm), x, y, g.colour});
  }
  // An unbounded box side takes the laid-out text's extent, so the surface always holds
  // the whole text block; overflow then also grows it to every bit of ink.
  Rect area;
  area.Add(0, 0, layout.boxWidth > 0 ? layout.boxWidth : static_cast<int>(std::ceil(layout.width)),
           layout.boxHeight > 0 ? layout.boxHeight : static_cast<int>(std::ceil(layout.height)));
  if (layout.overflow == TextOverflow::Overflow && !ink.empty()) area.Add(ink.x0, ink.y0, ink.x1, ink.y1);
  // SDL gets at least 1 by 1, even when the text has no extent.
  const int w = std::max(1, area.x1 - area.x0), h = std::max(1, area.y1 - area.y0);
  SDL_Surface* raw = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!raw) throw std::runtime_error(std::string("text: cannot create a surface: ") + SDL_GetError());
  // Ink starting 3 pixels left of the box makes area.x0 -3, so the box's corner lies at column 3.
  TextImage image{SurfacePtr(raw), -area.x0, -area.y0};
  SDL_memset(raw->pixels, 0, static_cast<std::size_t>(raw->pitch) * raw->h);

  auto* pixels = static_cast<std::uint8_t*>(raw->pixels);
  for (const Placed& p : placed) {
    const int ox = p.x + image.originX, oy = p.y + image.originY;
    // Clips to the surface, since truncated layouts do not grow it to their ink: with oy = -2 the
    // first row drawn is the bitmap's row 2.
    for (int by = std::max(0, -oy); by < p.bitmap->height && oy + by < h; ++by) {
      std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(oy + by) * raw->pitch;
      const std::uint8_t* src = p.bitmap->alpha.data() + static_cast<std::ptrdiff_t>(by) * p.bitmap->width;
      for (int bx = std::max(0, -ox); bx < p.bitmap->width && ox + bx < w; ++bx)
        if (src[bx]) Blend(row + static_cast<std::ptrdiff_t>(ox + bx) * 4, p.colour, src[bx]);
    }
  }
  return image;
}

TextImage RenderText(std::string_view text, const TextStyle& style, int boxWidth, int boxHeight) {
  return RenderText(LayoutText(text, style, boxWidth, boxHeight));
}

}  // namespace tw

/*
 * Turns a string into a cached raster and draws it as one textured quad. The setters mark the
 * label dirty on a real change; Draw calls Prepare, which lays out and rasterises again only if
 * the label is dirty or its pixel size, font size or colour has changed. Prepare keeps just the
 * inked pixels in pixels_, and Draw uploads them when they are newer than the texture or the
 * device is another one. Positions are kept in raster pixels and divided by the scale to return to
 * canvas units.
 */
#include "platform/ui/text.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/render/drawable.h"
#include "platform/render/render_device.h"
#include "platform/text/text_layout.h"
#include "platform/text/text_render.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_fonts.h"

namespace tw {

namespace {
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
// At least 1, so a tiny scale cannot ask for a font of size zero.
int Pixels(float v) { return std::max(1, static_cast<int>(std::lround(v))); }
}  // namespace

Text::Text() = default;
Text::~Text() = default;

// Setting an equal value returns early, here and in the setters below, so code may call them each
// frame without causing a new raster.
void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Invalidate();
}

void Text::SetFont(std::string familyName) {
  if (familyName == fontName_) return;
  fontName_ = std::move(familyName);
  Invalidate();
}

void Text::SetFontSize(int size) {
  size = std::max(1, size);
  if (size == fontSize_) return;
  fontSize_ = size;
  Invalidate();
}

void Text::SetAlignment(HorizontalAlign h, VerticalAlign v) {
  if (h == horizontal_ && v == vertical_) return;
  horizontal_ = h;
  vertical_ = v;
  Invalidate();
}

void Text::SetWrap(bool on) {
  if (on == wrap_) return;
  wrap_ = on;
  Invalidate();
}

void Text::SetRichText(bool on) {
  if (on == richText_) return;
  richText_ = on;
  Invalidate();
}

void Text::SetLineSpacing(float spacing) {
  if (spacing == lineSpacing_) return;
  lineSpacing_ = spacing;
  Invalidate();
}

// The limits are put in order before the comparison: (20, 10) becomes 20 and 20, and repeating
// that call changes nothing.
void Text::SetBestFit(bool on, int minSize, int maxSize) {
  minSize = std::max(1, minSize);
  maxSize = std::max(minSize, maxSize);
  if (on == bestFit_ && minSize == minSize_ && maxSize == maxSize_) return;
  bestFit_ = on;
  minSize_ = minSize;
  maxSize_ = maxSize;
  Invalidate();
}

std::shared_ptr<const FontFamily> Text::Family() const {
  return UiFonts::Of(engine()).Family(fontName_);
}

// Sizes become whole pixels: font size 40 at a scale of 1.5 is 60. The family may be null, which
// callers must check before measuring or laying out.
TextStyle Text::StyleAt(float pixelsPerUnit) const {
  TextStyle s;
  s.family = Family();
  s.size = Pixels(fontSize_ * pixelsPerUnit);
  // The label's alpha (and any fade) is applied when drawing, so a fade does not
  // rasterise the text again every frame; tag colours keep their own alpha.
  const Color c = color();
  s.colour = {Byte(c.r), Byte(c.g), Byte(c.b), 255};
  s.horizontal = horizontal_;
  s.vertical = vertical_;
  s.wrap = wrap_;
  s.lineSpacing = lineSpacing_;
  s.bestFit = bestFit_;
  s.minSize = Pixels(minSize_ * pixelsPerUnit);
  s.maxSize = std::max(s.minSize, Pixels(maxSize_ * pixelsPerUnit));
  s.richText = richText_;
  s.overflow = TextOverflow::Overflow;
  return s;
}

float Text::preferredWidth() const {
  // At a scale of 1 a pixel is a canvas unit, so the result needs no conversion.
  TextStyle s = StyleAt(1);
  if (!s.family) return 0;
  return PreferredSize(text_, s, 0).width;
}

float Text::preferredHeight() const {
  TextStyle s = StyleAt(1);
  if (!s.family) return 0;
  const RectTransform* rt = gameObject()->rectTransform();
  const int width = rt ? static_cast<int>(std::lround(rt->rect().width)) : 0;
  return PreferredSize(text_, s, width).height;
}

// False means either that the old raster still holds or that nothing could be made; pixels_ tells
// the two apart.
bool Text::Prepare(float pixelsPerUnit) {
  const RectTransform* rt = gameObject()->rectTransform();
  // Written as a negated comparison so that a NaN scale is refused too.
  if (!rt || !(pixelsPerUnit > 0)) return false;
  const Rect r = rt->rect();
  const int w = static_cast<int>(std::lround(r.width * pixelsPerUnit));
  const int h = static_cast<int>(std::lround(r.height * pixelsPerUnit));
  TextStyle style = StyleAt(pixelsPerUnit);
  // SetColor does not mark the label dirty, so the colour is compared here. Its alpha is fixed at
  // 255 in the style and cannot trigger a raster.
  if (!dirty_ && w == rasterW_ && h == rasterH_ && style.size == rasterSize_ &&
      style.colour == rasterColour_)
    return false;
  // The new key is stored and the old raster dropped before anything can fail. A layout that
  // throws is thus logged once and not tried again until an input changes.
  dirty_ = false;
  rasterW_ = w;
  rasterH_ = h;
  rasterSize_ = style.size;
  rasterPpu_ = pixelsPerUnit;
  rasterColour_ = style.colour;
  pixels_.clear();
  inkW_ = inkH_ = 0;
  textureStale_ = true;
  inkPixels_ = 0;
  usedSize_ = 0;
  if (text_.empty() || w <= 0 || h <= 0) return false;
  if (!style.family) return false;  // UiFonts has said why, once
  TextImage image;
  try {
    const TextLayout layout = LayoutText(text_, style, w, h);
    // Layout works in pixels; usedFontSize reports canvas units.
    usedSize_ = layout.usedSize / pixelsPerUnit;
    image = RenderText(layout);
  } catch (const std::exception& e) {
    log::Error("Text {}: {}", gameObject()->Path(), e.what());
    return false;
  }
  ++rasterCount_;
  SDL_Surface* surface = image.surface.get();
  if (!surface) return true;
  // Only the inked part is kept and drawn: a label's box is mostly empty, and every
  // pixel drawn costs on a software renderer.
  SDL_LockSurface(surface);
  auto row = [&](int y) {
    return static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
  };
  // The box starts inside out, so a raster without ink leaves x1 below x0 and pixels_ empty.
  int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x)
      if (row(y)[x * 4 + 3] > 0) {
        ++inkPixels_;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  if (x1 >= x0) {
    inkW_ = x1 - x0 + 1;
    inkH_ = y1 - y0 + 1;
    // Moves the ink from surface coordinates to the label's box: column 12 with an origin of 4 is
    // 8 pixels from the left edge. It is negative when glyphs overhang that edge.
    inkX_ = x0 - image.originX;
    inkY_ = y0 - image.originY;
    pixels_.resize(static_cast<std::size_t>(inkW_) * inkH_);
    // Copied row by row because the surface's pitch may include padding, while pixels_ is tightly
    // packed.
    for (int y = 0; y < inkH_; ++y)
      std::memcpy(&pixels_[static_cast<std::size_t>(y) * inkW_], row(y0 + y) + x0 * 4,
                  static_cast<std::size_t>(inkW_) * 4);
  }
  SDL_UnlockSurface(surface);
  return true;
}

Rect Text::inkRect() const {
  const RectTransform* rt = gameObject()->rectTransform();
  if (pixels_.empty() || !rt) return {};
  const Rect box = rt->rect();
  // Divides by the scale of the raster itself, as no canvas is at hand. With a box from y -20 to
  // 20, ink 10 pixels down and 30 high at a scale of 2 has its bottom at 20 - 40 / 2 = 0 and a
  // height of 15.
  return {box.x + inkX_ / rasterPpu_, box.y + box.height - (inkY_ + inkH_) / rasterPpu_, inkW_ / rasterPpu_,
          inkH_ / rasterPpu_};
}

void Text::Draw(DrawContext& context, const Canvas& canvas) {
  // Rasterised at the canvas's pixel density, so the glyphs land on whole screen pixels.
  // Scale tweens on the label stretch the last raster instead of redrawing every frame.
  RenderDevice& device = context.device();
  if (!device.drawsPixels()) return;  // headless: no glyphs for nobody to see
  const float ppu = canvas.scaleFactor();
  Prepare(ppu);
  if (pixels_.empty()) return;
  // The kept pixels allow an upload to a new device without rasterising again. A failed upload
  // leaves texture_ null, so the next Draw retries.
  if (textureStale_ || !texture_ || textureDevice_ != device.id()) {
    texture_ = device.CreateTexture(inkW_, inkH_, pixels_.data());
    textureDevice_ = device.id();
    textureStale_ = false;
  }
  if (!texture_) return;
  const Color tint = this->tint();
  // The glyphs already carry the label's colour, so only the tint's is applied; drawColor() would
  // multiply it in twice. Alpha is the exception, since the raster leaves it out.
  const Color c{tint.r, tint.g, tint.b, EffectiveAlpha() * tint.a};
  if (c.a <= 0) return;
  // (inkX_, inkY_) is the ink's top-left corner in pixels from the box's top-left corner,
  // y down; the box itself is in canvas units, y up.
  const Rect box = rectTransform()->rect();
  const Rect quad{box.x + inkX_ / ppu, box.y + box.height - (inkY_ + inkH_) / ppu, inkW_ / ppu,
                  inkH_ / ppu};
  static constexpr Vec2 kCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  DrawFan(context, quad, kCorners, texture_.get(), c);
}

}  // namespace tw

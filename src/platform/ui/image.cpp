/*
 * Draws a sprite or plain colour as one convex polygon. Draw takes the rectangle from DrawnRect
 * and the visible shape from FillInto, as fractions of that rectangle, and hands both to DrawFan.
 * Because the fractions also address the texture, a partial fill uncovers the sprite instead of
 * squeezing it.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/render/drawable.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas.h"

namespace tw {

namespace {
constexpr float kReferencePixelsPerUnit = 100;

// The point of the square [-1, 1]^2's edge in the direction `degrees`, in 0..1.
Vec2 SquareEdge(float degrees) {
  // Dividing by the larger component pushes the unit vector out to the square; that component is
  // never near zero. 45 degrees gives the corner (1, 1), and -90 gives (0.5, 0).
  const float a = degrees * kDeg2Rad;
  const float c = std::cos(a), s = std::sin(a);
  const float k = std::max(std::abs(c), std::abs(s));
  return {(c / k + 1) * 0.5f, (s / k + 1) * 0.5f};
}
}  // namespace

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!sprite_ || !rt) return;
  // A sprite 200 pixels wide at 50 pixels per unit gets k = 2 and a width of 400.
  const float k = kReferencePixelsPerUnit / sprite_->pixelsPerUnit();
  rt->SetSize({sprite_->pixelWidth() * k, sprite_->pixelHeight() * k});
}

Rect Image::DrawnRect() const {
  RectTransform* rt = rectTransform();
  if (!rt) return {};
  Rect r = rt->rect();
  // Empty rects leave here, before the height is used as a divisor.
  if (!preserveAspect_ || !sprite_ || r.width <= 0 || r.height <= 0) return r;
  const float aspect = static_cast<float>(sprite_->pixelWidth()) / sprite_->pixelHeight();
  // A rect wider than the sprite keeps its height: 200 by 100 with a square sprite becomes 100
  // wide, moved right by 50.
  if (r.width / r.height > aspect) {
    const float w = r.height * aspect;
    r.x += (r.width - w) * 0.5f;
    r.width = w;
  } else {
    const float h = r.width / aspect;
    r.y += (r.height - h) * 0.5f;
    r.height = h;
  }
  return r;
}

std::vector<Vec2> Image::FillPolygon() const {
  Vec2 points[kMaxFillPoints];
  const int n = FillInto(points);
  return {points, points + n};
}

// The largest result is the radial one: centre, start, four corners and end make 7 points, within
// kMaxFillPoints. Simple images ignore the fill amount and take the full quad.
int Image::FillInto(Vec2 out[kMaxFillPoints]) const {
  const float a = type_ == Type::Filled ? fillAmount_ : 1.0f;
  if (a <= 0) return 0;
  int n = 0;
  auto add = [&](Vec2 p) { out[n++] = p; };
  auto quad = [&](float x0, float y0, float x1, float y1) {
    add({x0, y0});
    add({x0, y1});
    add({x1, y1});
    add({x1, y0});
    return n;
  };
  if (a >= 1) return quad(0, 0, 1, 1);
  switch (fillMethod_) {
    case FillMethod::Horizontal: {
      const float x0 = fillOrigin_ == 1 ? 1 - a : 0;
      return quad(x0, 0, x0 + a, 1);
    }
    case FillMethod::Vertical: {
      const float y0 = fillOrigin_ == 1 ? 1 - a : 0;
      return quad(0, y0, 1, y0 + a);
    }
    case FillMethod::Radial360: {
      static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
      const float start = kStart[std::clamp(fillOrigin_, 0, 3)];
      const float sweep = a * 360 * (fillClockwise_ ? -1.0f : 1.0f);
      add({0.5f, 0.5f});
      add(SquareEdge(start));
      // The square's corners inside the sweep keep the edge straight between them; a sweep
      // short of a whole turn passes at most four.
      const float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
      float corners[4];
      int count = 0;
      // Corners lie at 45 degrees plus multiples of 90. The strict comparisons skip one that
      // coincides with the sweep's end, which is added separately. A clockwise quarter from the
      // bottom runs from -90 to -180 and picks up only -135, the bottom left corner.
      for (float c = std::floor((lo - 45) / 90) * 90 + 45; c < hi && count < 4; c += 90)
        if (c > lo) corners[count++] = c;
      // They were gathered in rising angle; a clockwise sweep falls, and points out of order would
      // fold the fan over itself.
      if (fillClockwise_) std::reverse(corners, corners + count);
      for (int i = 0; i < count; ++i) add(SquareEdge(corners[i]));
      add(SquareEdge(start + sweep));
      return n;
    }
  }
  return 0;
}

void Image::Draw(DrawContext& context, const Canvas& canvas) {
  const Color c = drawColor();
  if (c.a <= 0) return;
  const Rect r = DrawnRect();
  if (r.width <= 0 || r.height <= 0) return;
  Vec2 poly[kMaxFillPoints];
  const int points = FillInto(poly);
  if (points < 3) return;
  std::shared_ptr<Texture> texture;
  if (sprite_) {
    const float k = canvas.scaleFactor();
    // Asked for at its size in screen pixels. A sprite that yields no texture draws nothing,
    // whereas an image without a sprite goes on with a null texture and is filled plainly.
    texture = sprite_->TextureFor(context.device(), r.width * k, r.height * k);
    if (!texture) return;
  }
  DrawFan(context, r, std::span<const Vec2>(poly, points), texture.get(), c);
}

}  // namespace tw

/*
 * Keeps the static state that ties window, output and game view together. SetSize or SetOutput
 * fills it, and WindowToScreen reads the view and scale they left, so its results hold for the
 * latest size set.
 */
#include "platform/render/screen.h"

#include <algorithm>
#include <cmath>

namespace tw {

PixelRect PixelRect::Intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that do not meet get a width or height of zero, not a negative one.
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void Screen::SetSize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  view_ = {0, 0, width, height};
  outputW_ = width;
  outputH_ = height;
  pixelsPerPointX_ = pixelsPerPointY_ = 1;
}

PixelRect Screen::Letterbox(int outputW, int outputH) {
  outputW = std::max(1, outputW);
  outputH = std::max(1, outputH);
  int w = outputW, h = outputH;
  // Portrait 9:16: bars at the sides of a wide output, above and below a tall one.
  if (static_cast<long>(outputW) * 16 > static_cast<long>(outputH) * 9)
    w = std::max(1, static_cast<int>(std::lround(outputH * 9.0 / 16.0)));
  else
    h = std::max(1, static_cast<int>(std::lround(outputW * 16.0 / 9.0)));
  // 1920 x 1080 gives w = lround(607.5) = 608 and x = (1920 - 608) / 2 = 656.
  return {(outputW - w) / 2, (outputH - h) / 2, w, h};
}

void Screen::SetOutput(int outputW, int outputH, int windowW, int windowH) {
  view_ = Letterbox(outputW, outputH);
  outputW_ = std::max(1, outputW);
  outputH_ = std::max(1, outputH);
  pixelsPerPointX_ = windowW > 0 ? static_cast<float>(outputW_) / windowW : 1.0f;
  pixelsPerPointY_ = windowH > 0 ? static_cast<float>(outputH_) / windowH : 1.0f;
}

Vec2 Screen::WindowToScreen(Vec2 window) {
  const float px = window.x * pixelsPerPointX_;
  const float py = window.y * pixelsPerPointY_;
  // Flips y: in a view at y = 240 and 1920 high, py = 240 gives 1920, the top edge.
  return {px - static_cast<float>(view_.x), static_cast<float>(view_.y + view_.h) - py};
}

}  // namespace tw

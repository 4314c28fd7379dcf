/*
 * Draws a smoothed frame time and rate as text over the picture. Update feeds the average,
 * VisibleTo picks the last camera, and Draw renders the read-out into a texture and puts it on a
 * quad. That texture is cached with the text, size and device it was made for, and is rebuilt only
 * when one of them changes or no texture is held.
 */
#include "game_core/display_fps.h"

#include <fmt/format.h>

#include <exception>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/text/text_render.h"
#include "platform/ui/ui_fonts.h"

namespace tw {

std::string DisplayFps::ReadOut() const {
  return fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime * 1000.0f, 1.0f / deltaTime);
}

// Whole-number division drops the fraction: a height of 1080 gives 21, and one below 50 gives 0,
// which leaves Draw nothing to fill.
PixelRect DisplayFps::OverlayRect() { return {0, 0, Screen::width(), Screen::height() * 2 / 100}; }

void DisplayFps::Awake() {
  Drawable::Awake();
  SetEnabled(false);
}

void DisplayFps::Update() {
  // Moves a tenth of the way to the newest frame: from 0.010, a frame of 0.020 gives 0.011.
  // Unscaled time keeps the figure real when game time is slowed.
  deltaTime += (engine().time().unscaledDeltaTime - deltaTime) * 0.1f;
}

bool DisplayFps::VisibleTo(const Camera& camera) const {
  const auto cameras = RenderSystem::Of(engine()).CamerasInDrawOrder(engine());
  return !cameras.empty() && cameras.back() == &camera;
}

void DisplayFps::Draw(DrawContext& context) {
  RenderDevice& device = context.device();
  if (!device.drawsPixels()) return;
  const PixelRect box = OverlayRect();
  if (box.empty()) return;
  const std::string text = ReadOut();
  if (text != drawnText_ || box.h != drawnSize_ || device.id() != drawnDevice_ || !texture_) {
    // Dropped before the new one is made, so a failed render shows no stale text, and the null
    // texture makes the next Draw try again.
    texture_.reset();
    drawnText_ = text;
    drawnSize_ = box.h;
    drawnDevice_ = device.id();
    TextStyle style;
    style.family = UiFonts::Of(engine()).Family({});
    if (!style.family) return;  // UiFonts has said why, once
    style.size = box.h;
    style.colour = {0, 0, ToByte(kColor.b), ToByte(kColor.a)};
    style.wrap = false;
    style.richText = false;
    try {
      TextImage image = RenderText(text, style, box.w, box.h);
      if (!image.surface) return;
      texture_ = device.CreateTextureFromSurface(image.surface.get());
      textureX_ = box.x - image.originX;
      textureY_ = box.y - image.originY;
    } catch (const std::exception& e) {
      log::Error("DisplayFps on '{}': {}", gameObject()->Path(), e.what());
      return;
    }
  }
  if (!texture_) return;
  const float x0 = static_cast<float>(textureX_), y0 = static_cast<float>(textureY_);
  const float x1 = x0 + static_cast<float>(texture_->width()), y1 = y0 + static_cast<float>(texture_->height());
  const Color white = Color::White();
  const Vertex v[4] = {DrawContext::MakeVertex({x0, y1}, white, {0, 1}),
                       DrawContext::MakeVertex({x0, y0}, white, {0, 0}),
                       DrawContext::MakeVertex({x1, y0}, white, {1, 0}),
                       DrawContext::MakeVertex({x1, y1}, white, {1, 1})};
  // Two triangles share the diagonal from bottom left (0) to top right (2).
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  context.DrawTriangles(texture_.get(), v, kQuad);
}

}  // namespace tw

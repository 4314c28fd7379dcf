/*
 * Paints diagonal bands of two colours into a square pixel buffer when its object wakes, and hands
 * the buffer to the mesh on the same object. The registration function ties the colours and sizes
 * to the names that content uses for them.
 */
#include "app/paint_stripes.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/content/component_type.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/render_device.h"

namespace tw::app {

namespace {

// Clamping first keeps each channel within a byte; 0.5 becomes 127.5 and rounds to 128.
std::uint32_t Pack(Color c) {
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return PackRGBA(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

}  // namespace

void PaintStripes::Awake() {
  auto* mesh = gameObject()->GetComponent<MeshRenderer>();
  if (!mesh) {
    log::Error("PaintStripes on '{}' needs a MeshRenderer on the same object", gameObject()->Path());
    return;
  }
  // Values below 1 are raised to 1, since a zero band would divide by zero in the loop.
  const int side = std::max(size, 1);
  const int width = std::max(band, 1);
  auto buffer = std::make_shared<PixelBuffer>(side, side);
  // With a band of 8, pixels whose x + y is 0 to 7 take the first colour and 8 to 15 the second.
  const std::uint32_t a = Pack(first), b = Pack(second);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) buffer->Set(x, y, ((x + y) / width) % 2 == 0 ? a : b);
  mesh->SetPixels(std::move(buffer));
}

void RegisterSampleComponents(ComponentRegistry& registry) {
  ComponentType<PaintStripes>(registry, "PaintStripes")
      .Field("first", &PaintStripes::first)
      .Field("second", &PaintStripes::second)
      .Field("size", &PaintStripes::size)
      .Field("band", &PaintStripes::band);
}

}  // namespace tw::app

#pragma once
// RenderSystem: draws every camera's visible drawables, sorted, once per frame.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/render_device.h"

namespace tw {

class Camera;
class Drawable;

/// Lifetime: owned by the engine; added on first use by Of().
class RenderSystem final : public EngineSystem {
 public:
  static RenderSystem& Of(Engine& engine);

  /// Borrows the device until another is set; null goes back to the built-in null device.
  void SetDevice(RenderDevice* device) { device_ = device ? device : &null_; }
  RenderDevice& device() const { return *device_; }

  void Render(Engine& engine) override { RenderFrame(engine); }
  /// Clears the output, draws each camera in depth order and presents.
  void RenderFrame(Engine& engine);
  /// This engine's active and enabled cameras by ascending depth (ties: creation order).
  std::vector<Camera*> CamerasInDrawOrder(Engine& engine) const;
  /// What `camera` draws, in draw order (first drawn first).
  std::vector<Drawable*> VisibleDrawables(Engine& engine, const Camera& camera) const;

 private:
  NullRenderDevice null_;
  RenderDevice* device_ = &null_;
};

/// Renders the engine's current scene once into a PNG of `width` x `height` through a
/// software surface, with no display. The screen takes that size while it draws and is
/// restored after. False with `error` set when the image cannot be made or written.
bool RenderSceneToPng(Engine& engine, int width, int height, const std::string& path,
                      std::string* error = nullptr);

}  // namespace tw

#pragma once
// RenderDevice over an SDL_Renderer: on a window, or on a CPU surface for screenshots.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/render_device.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace tw {

class Window;
struct SdlRendererCore;

class SdlRenderDevice : public RenderDevice {
 public:
  ~SdlRenderDevice() override;
  int outputWidth() const override;
  int outputHeight() const override;
  void BeginFrame(const PixelRect& view) override;
  void FillRect(const PixelRect& rect, Color color) override;
  std::shared_ptr<Texture> CreateTexture(int width, int height, const std::uint32_t* rgba) override;
  std::shared_ptr<Texture> CreateTextureFromSurface(SDL_Surface* surface) override;
  void UpdateTexture(Texture& texture, const PixelRect& rect, const std::uint32_t* rgba,
                     int pitch) override;
  void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount,
                    const int* indices, int indexCount, const PixelRect* clip) override;
  void EndFrame() override;
  /// The renderer's name ("opengl", "software", ...), for the log.
  std::string rendererName() const;

 protected:
  explicit SdlRenderDevice(SDL_Renderer* renderer);
  SDL_Renderer* renderer() const;
  /// Frees the renderer (and with it every texture) now; later textures read as inert.
  void DestroyRenderer();

 private:
  std::shared_ptr<SdlRendererCore> core_;
  PixelRect view_{};
  bool software_ = false;
  std::vector<Vertex> split_;
};

/// Software rendering into a CPU surface: no display needed.
class SurfaceRenderDevice final : public SdlRenderDevice {
 public:
  ~SurfaceRenderDevice() override;
  int width() const { return width_; }
  int height() const { return height_; }
  /// The pixel at (x, y), top-left origin, as RGBA32 (see PackRGBA).
  std::uint32_t PixelAt(int x, int y) const;
  /// Writes the surface as a PNG; false with `error` set when the file cannot be written.
  bool SavePng(const std::string& path, std::string* error) const;

 private:
  friend std::unique_ptr<SurfaceRenderDevice> CreateSurfaceRenderDevice(int, int, std::string*);
  SurfaceRenderDevice(SDL_Surface* surface, SDL_Renderer* renderer, int w, int h);
  SDL_Surface* surface_;
  int width_, height_;
};

/// Accelerated with vsync, else software. Null with `error` set when neither can be made.
std::unique_ptr<RenderDevice> CreateWindowRenderDevice(Window& window, std::string* error);
/// Null with `error` set for a bad size or when SDL cannot make the surface.
std::unique_ptr<SurfaceRenderDevice> CreateSurfaceRenderDevice(int width, int height,
                                                               std::string* error);

}  // namespace tw

#pragma once
// RenderDevice: where triangles go. SDL renderers (window or software surface) and a
// null device for headless runs share this small interface.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/vec.h"
#include "platform/render/screen.h"

struct SDL_Surface;

namespace tw {

/// One vertex in device pixels (top-left origin of the game view), laid out exactly as
/// the SDL renderer wants it so a frame's geometry is handed over without copying.
struct Vertex {
  float x = 0, y = 0;
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;
};

/// Packs 8-bit channels so that the bytes lie in memory as r, g, b, a (SDL's RGBA32).
constexpr std::uint32_t PackRGBA(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 |
         static_cast<std::uint32_t>(b) << 16 | static_cast<std::uint32_t>(a) << 24;
}
std::uint8_t ToByte(float channel01);

/// A texture made by one device. Lifetime: shared by the sprites and buffers that cache
/// it; it may outlive its device, after which it is inert (the device freed its pixels).
class Texture {
 public:
  virtual ~Texture() = default;
  int width() const { return width_; }
  int height() const { return height_; }

 protected:
  Texture(int w, int h) : width_(w), height_(h) {}

 private:
  int width_, height_;
};

/// Lifetime: owned by whoever set up the output (front end, screenshot, test); the render
/// system only borrows it.
class RenderDevice {
 public:
  RenderDevice();
  virtual ~RenderDevice() = default;
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  /// Unique per device for as long as the process runs: texture caches key on it.
  std::uint64_t id() const { return id_; }
  /// False for the null device: callers may skip producing pixels nobody sees.
  virtual bool drawsPixels() const { return true; }
  /// The whole output in pixels.
  virtual int outputWidth() const = 0;
  virtual int outputHeight() const = 0;

  /// Clears the whole output (bars included) to black and makes `view` the area that
  /// later coordinates and clips are relative to.
  virtual void BeginFrame(const PixelRect& view) = 0;
  virtual void FillRect(const PixelRect& rect, Color color) = 0;
  /// `rgba` may be null for a texture filled later; RGBA32 byte order, tightly packed.
  virtual std::shared_ptr<Texture> CreateTexture(int width, int height, const std::uint32_t* rgba) = 0;
  virtual std::shared_ptr<Texture> CreateTextureFromSurface(SDL_Surface* surface) = 0;
  /// Replaces a rectangle of the texture; `pitch` is in pixels.
  virtual void UpdateTexture(Texture& texture, const PixelRect& rect, const std::uint32_t* rgba,
                             int pitch) = 0;
  /// Blended triangles; `texture` null draws vertex colours only. `clip` (view-relative)
  /// limits the pixels touched; null clips to the view.
  virtual void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount,
                            const int* indices, int indexCount, const PixelRect* clip) = 0;
  virtual void EndFrame() = 0;

  struct Stats {
    int drawCalls = 0;
    int triangles = 0;
  };
  /// Counts since the last BeginFrame.
  const Stats& stats() const { return stats_; }

 protected:
  void CountDraw(int indexCount) {
    ++stats_.drawCalls;
    stats_.triangles += indexCount / 3;
  }
  void ResetStats() { stats_ = {}; }

 private:
  std::uint64_t id_;
  Stats stats_;
};

/// Draws nothing; textures carry only their size. Counts what it is asked to draw.
class NullRenderDevice final : public RenderDevice {
 public:
  explicit NullRenderDevice(int width = Screen::kDefaultWidth, int height = Screen::kDefaultHeight)
      : width_(width), height_(height) {}
  bool drawsPixels() const override { return false; }
  int outputWidth() const override { return width_; }
  int outputHeight() const override { return height_; }
  void BeginFrame(const PixelRect&) override { ResetStats(); }
  void FillRect(const PixelRect&, Color) override {}
  std::shared_ptr<Texture> CreateTexture(int width, int height, const std::uint32_t*) override;
  std::shared_ptr<Texture> CreateTextureFromSurface(SDL_Surface* surface) override;
  void UpdateTexture(Texture&, const PixelRect&, const std::uint32_t*, int) override {}
  void DrawGeometry(const Texture*, const Vertex*, int, const int*, int indexCount,
                    const PixelRect*) override {
    CountDraw(indexCount);
  }
  void EndFrame() override {}

 private:
  int width_, height_;
};

}  // namespace tw

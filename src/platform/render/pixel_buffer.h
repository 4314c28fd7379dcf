#pragma once
// PixelBuffer: an RGBA image kept in memory and edited by the CPU (paint layers, cut
// sprites); its device texture is brought up to date by uploading the changed rectangle.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/screen.h"

namespace tw {

class RenderDevice;
class Texture;

/// Lifetime: shared by the sprites and renderers that show it.
class PixelBuffer {
 public:
  /// Pixels are RGBA32 (see PackRGBA); rows from the top.
  PixelBuffer(int width, int height, std::uint32_t fill = 0);
  int width() const { return width_; }
  int height() const { return height_; }
  std::uint32_t* data() { return pixels_.data(); }
  const std::uint32_t* data() const { return pixels_.data(); }
  std::uint32_t At(int x, int y) const;
  /// Writes one pixel and marks it changed; outside the image does nothing.
  void Set(int x, int y, std::uint32_t rgba);
  void Fill(std::uint32_t rgba);
  /// After writing through data(): the rectangle that changed (grows the pending one).
  void MarkDirty(const PixelRect& rect);
  std::optional<PixelRect> dirtyRect() const { return dirty_; }

  /// The texture of this buffer on `device`: made on first use, then only the changed
  /// rectangle is uploaded. A buffer keeps one texture, for the last device it drew on.
  std::shared_ptr<Texture> TextureFor(RenderDevice& device);
  /// How many pixels were uploaded so far (dirty-rectangle uploads are what keeps a
  /// paint layer cheap; tests and benchmarks read this).
  std::uint64_t uploadedPixels() const { return uploaded_; }

 private:
  int width_, height_;
  std::vector<std::uint32_t> pixels_;
  std::optional<PixelRect> dirty_;
  std::uint64_t deviceId_ = 0;
  std::shared_ptr<Texture> texture_;
  std::uint64_t uploaded_ = 0;
};

}  // namespace tw

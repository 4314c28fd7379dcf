/*
 * Keeps an image in memory and brings its device texture up to date with as few uploads as one
 * rectangle allows. Writes grow a single pending rectangle, and TextureFor uploads that area and
 * clears it, or creates the whole texture when there is none for this device.
 */
#include "platform/render/pixel_buffer.h"

#include <algorithm>

#include "platform/render/render_device.h"

namespace tw {

// Sizes below 1 become 1, so the image has at least one pixel.
PixelBuffer::PixelBuffer(int width, int height, std::uint32_t fill)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

std::uint32_t PixelBuffer::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void PixelBuffer::Set(int x, int y, std::uint32_t rgba) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = rgba;
  MarkDirty({x, y, 1, 1});
}

void PixelBuffer::Fill(std::uint32_t rgba) {
  std::fill(pixels_.begin(), pixels_.end(), rgba);
  MarkDirty({0, 0, width_, height_});
}

void PixelBuffer::MarkDirty(const PixelRect& rect) {
  PixelRect r = PixelRect::Intersect(rect, {0, 0, width_, height_});
  if (r.empty()) return;
  if (!dirty_) {
    dirty_ = r;
    return;
  }
  // The pending area is a bounding box: single pixels at (2, 3) and (10, 5) give {2, 3, 9, 3}, so
  // 27 pixels are uploaded for two changed.
  const int x0 = std::min(dirty_->x, r.x), y0 = std::min(dirty_->y, r.y);
  const int x1 = std::max(dirty_->x + dirty_->w, r.x + r.w);
  const int y1 = std::max(dirty_->y + dirty_->h, r.y + r.h);
  dirty_ = PixelRect{x0, y0, x1 - x0, y1 - y0};
}

std::shared_ptr<Texture> PixelBuffer::TextureFor(RenderDevice& device) {
  if (!texture_ || deviceId_ != device.id()) {
    texture_ = device.CreateTexture(width_, height_, device.drawsPixels() ? pixels_.data() : nullptr);
    deviceId_ = device.id();
    if (device.drawsPixels()) uploaded_ += pixels_.size();
    // Creation took the current pixels whole, so earlier changes need no second upload.
    dirty_.reset();
  } else if (dirty_ && texture_) {
    const PixelRect& d = *dirty_;
    // The pointer starts at the rectangle's first pixel, and width_ is the step from one row to
    // the next.
    device.UpdateTexture(*texture_, d, pixels_.data() + static_cast<std::size_t>(d.y) * width_ + d.x,
                         width_);
    if (device.drawsPixels()) uploaded_ += static_cast<std::uint64_t>(d.w) * d.h;
    dirty_.reset();
  }
  return texture_;
}

}  // namespace tw

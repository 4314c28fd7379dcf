#pragma once
// Sprite: an image asset (SVG or PNG file, or a CPU pixel buffer) with its size in world
// units. SVG sprites are rasterised at the size they are drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/transform.h"
#include "platform/math/vec.h"

struct SDL_Surface;

namespace tw {

class PixelBuffer;
class RenderDevice;
class Texture;

/// Lifetime: shared by every renderer and image that shows it.
class Sprite {
 public:
  /// Loads an .svg or .png file. `pixelsPerUnit` image pixels make one world unit; the
  /// pivot (0..1 of the image, from the bottom left) sits at the object's origin. Null
  /// with an error logged when the file is missing or not an image.
  static std::shared_ptr<Sprite> Load(const std::string& path, float pixelsPerUnit = 100,
                                      Vec2 pivot = {0.5f, 0.5f});
  /// Load through a process-wide cache: the same file with the same pixels per unit and
  /// pivot is read once while anything still shows it. Null (logged) as Load.
  static std::shared_ptr<Sprite> Cached(const std::string& path, float pixelsPerUnit = 100,
                                        Vec2 pivot = {0.5f, 0.5f});
  /// The next Cached call for this file reads it again, whatever still shows the old one:
  /// for an image edited on disk while the game runs.
  static void ForgetCached(const std::string& path);
  /// A sprite showing a CPU buffer; edits to the buffer show on the next draw.
  static std::shared_ptr<Sprite> FromPixels(std::shared_ptr<PixelBuffer> pixels,
                                            float pixelsPerUnit = 100, Vec2 pivot = {0.5f, 0.5f});
  ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  const std::string& path() const { return path_; }
  bool isVector() const { return !svg_.empty(); }
  /// The image's own size in pixels (for SVG its declared size).
  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }
  float pixelsPerUnit() const { return ppu_; }
  Vec2 pivot() const { return pivot_; }
  /// Size in world units.
  Vec2 size() const { return {width_ / ppu_, height_ / ppu_}; }
  /// The sprite's rectangle in its object's space (units, pivot at the origin).
  Rect bounds() const;
  const std::shared_ptr<PixelBuffer>& pixels() const { return pixels_; }

  /// A texture for drawing about `drawnWidth` x `drawnHeight` device pixels. SVG images
  /// are rasterised per size bucket (steps of a quarter octave), so zooming reuses
  /// recent rasters instead of re-rasterising every frame.
  std::shared_ptr<Texture> TextureFor(RenderDevice& device, float drawnWidth, float drawnHeight);
  /// The bucket a drawn size falls in: raster scale 2^(bucket/4) of the image's own size.
  static int SizeBucket(float scale);
  /// How many times this sprite was rasterised from its SVG source.
  int rasterisations() const { return rasterisations_; }

 private:
  Sprite() = default;
  struct Raster {
    std::uint64_t device = 0;
    int bucket = 0;
    std::shared_ptr<Texture> texture;
    std::uint64_t lastUse = 0;
  };

  std::string path_;
  std::string svg_;                // the SVG source, kept to rasterise at new sizes
  SDL_Surface* surface_ = nullptr;  // a PNG's pixels, kept to upload to any device
  std::shared_ptr<PixelBuffer> pixels_;
  int width_ = 1, height_ = 1;
  float ppu_ = 100;
  Vec2 pivot_{0.5f, 0.5f};
  std::vector<Raster> rasters_;
  std::uint64_t useClock_ = 0;
  int rasterisations_ = 0;
};

}  // namespace tw

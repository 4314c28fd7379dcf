/*
 * Loads images and turns them into textures on demand. Load keeps only the source, either SVG text
 * or a converted surface, and FromPixels keeps a shared buffer; no texture exists until TextureFor
 * is given a device. TextureFor then reuses or creates a texture for that device and size,
 * remembering a few per sprite. The mutex covers the cache of loaded files, not a sprite's own
 * list of rasters.
 */
#include "platform/render/sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <tuple>

#include "platform/log/log.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/render_device.h"
#include "platform/render/svg_check.h"
#include "platform/render/svg_size.h"

namespace tw {

namespace {
constexpr int kMaxRastersPerSprite = 4;
constexpr int kMaxRasterSide = 4096;

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return static_cast<bool>(in) || in.eof();
}

float SanePpu(float ppu, const std::string& what) {
  // NaN fails the comparison and infinity fails isfinite, so size() always divides by a positive,
  // finite number.
  if (ppu > 0 && std::isfinite(ppu)) return ppu;
  log::Error("sprite '{}': pixels per unit must be positive, not {}; using 100", what, ppu);
  return 100;
}
}  // namespace

Sprite::~Sprite() {
  if (surface_) SDL_FreeSurface(surface_);
}

namespace {
struct SpriteCache {
  // Content may be parsed on a loading thread while the main thread loads too.
  std::mutex mutex;
  // Weak pointers let a sprite die with its last user. The expired entry stays until the same key
  // is requested again or the path is forgotten.
  std::map<std::tuple<std::string, float, float, float>, std::weak_ptr<Sprite>> sprites;
};
SpriteCache& Cache() {
  static SpriteCache cache;
  return cache;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::Cached(const std::string& path, float pixelsPerUnit, Vec2 pivot) {
  SpriteCache& cache = Cache();
  // Held through the load, so two threads asking for the same sprite read the file once; requests
  // for other files wait too.
  std::lock_guard lock(cache.mutex);
  auto& slot = cache.sprites[{path, pixelsPerUnit, pivot.x, pivot.y}];
  if (auto kept = slot.lock()) return kept;
  auto loaded = Load(path, pixelsPerUnit, pivot);
  slot = loaded;
  // Removes the entry that the lookup above created. `slot` refers to that entry and must not be
  // used afterwards.
  if (!loaded) cache.sprites.erase({path, pixelsPerUnit, pivot.x, pivot.y});
  return loaded;
}

void Sprite::ForgetCached(const std::string& path) {
  SpriteCache& cache = Cache();
  std::lock_guard lock(cache.mutex);
  // Drops the path's entries for every scale and pivot. Sprites already handed out live on with
  // the old image.
  std::erase_if(cache.sprites, [&](const auto& entry) { return std::get<0>(entry.first) == path; });
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path, float pixelsPerUnit, Vec2 pivot) {
  std::string bytes;
  if (!ReadFile(path, bytes) || bytes.empty()) {
    log::Error("cannot read the sprite '{}'", path);
    return nullptr;
  }
  std::shared_ptr<Sprite> s(new Sprite());
  s->path_ = path;
  s->ppu_ = SanePpu(pixelsPerUnit, path);
  s->pivot_ = pivot;
  // The stream reads straight from `bytes` without copying, so it has to be closed before `bytes`
  // is moved into the sprite.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The check puts the stream back where it was, so the loaders below still start at the first
  // byte.
  if (IMG_isSVG(rw)) {
    if (const auto problem = CheckSvg(bytes)) {
      SDL_RWclose(rw);
      log::Error("the SVG sprite '{}' is broken at line {}: {}", path, problem->line, problem->what);
      return nullptr;
    }
    // Rasterising only to learn the size would cost as much as drawing the sprite at its
    // full size: most files say their size, and the pixels wait until the sprite is drawn.
    // A size past any texture still goes through the rasteriser, which refuses it here.
    const auto declared = DeclaredSvgSize(bytes);
    if (declared && std::max(declared->width, declared->height) <= kMaxRasterSide) {
      SDL_RWclose(rw);
      s->width_ = declared->width;
      s->height_ = declared->height;
      s->svg_ = std::move(bytes);
      return s;
    }
    // Loaded only to learn the size; the pixels are freed and drawing rasterises again from the
    // text.
    SDL_Surface* natural = IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    if (!natural) {
      log::Error("cannot read the SVG sprite '{}': {}", path, IMG_GetError());
      return nullptr;
    }
    s->width_ = natural->w;
    s->height_ = natural->h;
    SDL_FreeSurface(natural);
    s->svg_ = std::move(bytes);
    return s;
  }
  // The 1 makes SDL_image close the stream, on failure too, so there is no SDL_RWclose on this
  // path.
  SDL_Surface* img = IMG_Load_RW(rw, 1);
  if (!img) {
    log::Error("cannot read the sprite '{}': {}", path, IMG_GetError());
    return nullptr;
  }
  s->surface_ = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(img);
  if (!s->surface_) {
    log::Error("cannot convert the sprite '{}': {}", path, SDL_GetError());
    return nullptr;
  }
  s->width_ = s->surface_->w;
  s->height_ = s->surface_->h;
  return s;
}

std::shared_ptr<Sprite> Sprite::FromPixels(std::shared_ptr<PixelBuffer> pixels, float pixelsPerUnit,
                                           Vec2 pivot) {
  if (!pixels) {
    log::Error("a sprite needs a pixel buffer");
    return nullptr;
  }
  std::shared_ptr<Sprite> s(new Sprite());
  s->path_ = "<pixels>";
  s->width_ = pixels->width();
  s->height_ = pixels->height();
  s->ppu_ = SanePpu(pixelsPerUnit, s->path_);
  s->pivot_ = pivot;
  s->pixels_ = std::move(pixels);
  return s;
}

Rect Sprite::bounds() const {
  Vec2 sz = size();
  // A 200 x 100 image at 100 pixels per unit with pivot (0.5, 0) gives x -1, y 0, width 2 and
  // height 1.
  return {-pivot_.x * sz.x, -pivot_.y * sz.y, sz.x, sz.y};
}

int Sprite::SizeBucket(float scale) {
  if (!(scale > 0)) return -16;
  // Rounding up keeps the raster at least as large as drawn, within the clamp: scale 1.5 gives
  // 2.34, so bucket 3, a raster scale of about 1.68. The small subtraction keeps a scale a hair
  // above 1 in bucket 0.
  return std::clamp(static_cast<int>(std::ceil(std::log2(scale) * 4 - 1e-3f)), -16, 16);
}

std::shared_ptr<Texture> Sprite::TextureFor(RenderDevice& device, float drawnWidth, float drawnHeight) {
  if (pixels_) return pixels_->TextureFor(device);
  int bucket = 0;
  if (isVector()) {
    const float scale = std::max(drawnWidth / width_, drawnHeight / height_);
    // An image 1000 pixels wide drawn 16 times larger starts in bucket 16 and is lowered to 8,
    // which makes it 4000 wide.
    bucket = SizeBucket(scale);
    // Never rasterise beyond what a texture can hold.
    while (bucket > -16 && std::max(width_, height_) * std::exp2(bucket / 4.0f) > kMaxRasterSide)
      --bucket;
  }
  // Counts calls rather than time, which is enough to tell which raster was used least recently.
  ++useClock_;
  for (Raster& r : rasters_)
    if (r.device == device.id() && r.bucket == bucket && r.texture) {
      r.lastUse = useClock_;
      return r.texture;
    }

  std::shared_ptr<Texture> texture;
  if (!isVector()) {
    texture = device.CreateTextureFromSurface(surface_);
  } else {
    const float k = std::exp2(bucket / 4.0f);
    const int w = std::max(1, static_cast<int>(std::lround(width_ * k)));
    const int h = std::max(1, static_cast<int>(std::lround(height_ * k)));
    // A device that draws no pixels still gets a texture of the right size, without the cost of
    // rasterising or a change to the count.
    if (!device.drawsPixels()) {
      texture = device.CreateTexture(w, h, nullptr);
    } else {
      SDL_RWops* rw = SDL_RWFromConstMem(svg_.data(), static_cast<int>(svg_.size()));
      SDL_Surface* raster = IMG_LoadSizedSVG_RW(rw, w, h);
      SDL_RWclose(rw);
      ++rasterisations_;
      if (!raster) {
        log::Error("cannot rasterise the sprite '{}' at {} x {}: {}", path_, w, h, IMG_GetError());
        return nullptr;
      }
      texture = device.CreateTextureFromSurface(raster);
      SDL_FreeSurface(raster);
    }
  }
  if (!texture) return nullptr;
  // Eviction waits until the new texture exists, so a failure costs no older raster. The limit is
  // shared by all devices, and a caller still holding the evicted texture keeps it alive.
  if (static_cast<int>(rasters_.size()) >= kMaxRastersPerSprite) {
    auto oldest = std::min_element(rasters_.begin(), rasters_.end(),
                                   [](const Raster& a, const Raster& b) { return a.lastUse < b.lastUse; });
    rasters_.erase(oldest);
  }
  rasters_.push_back({device.id(), bucket, texture, useClock_});
  return texture;
}

}  // namespace tw

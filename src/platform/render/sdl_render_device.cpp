/*
 * Turns the device interface into SDL renderer calls, for a window or for a CPU surface that can
 * be read back and saved. Device and textures share one SdlRendererCore; clearing its renderer
 * pointer is how a texture learns that its SDL side is gone. BeginFrame sets the viewport that
 * later fills, clips and geometry are relative to, so it comes before the drawing and EndFrame
 * after it. DrawGeometry passes vertices straight to SDL, except for textured triangles on a
 * software renderer, which go through Split first. The two factory functions at the end create the
 * SDL objects and hand them to a device that owns them.
 */
#include "platform/render/sdl_render_device.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/log/log.h"
#include "platform/render/window.h"

namespace tw {

// DrawGeometry casts Vertex arrays to SDL_Vertex without copying, so size and field offsets must
// match; a change to either struct then fails to compile instead of drawing garbage.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

/// Shared with every texture of the renderer, so a texture that outlives its device
/// knows SDL already freed it with the renderer.
struct SdlRendererCore {
  // Null once the renderer is destroyed.
  SDL_Renderer* renderer = nullptr;
};

namespace {

// Holds the core, not the renderer, alive: a cached texture does not keep its device's renderer
// from being freed.
class SdlTexture final : public Texture {
 public:
  SdlTexture(std::shared_ptr<SdlRendererCore> core, SDL_Texture* texture, int w, int h)
      : Texture(w, h), core_(std::move(core)), texture_(texture) {}
  ~SdlTexture() override {
    // SDL_DestroyRenderer frees the renderer's textures too, so destroying this one afterwards
    // would be a double free.
    if (core_->renderer) SDL_DestroyTexture(texture_);
  }
  SDL_Texture* get() const { return core_->renderer ? texture_ : nullptr; }

 private:
  std::shared_ptr<SdlRendererCore> core_;
  SDL_Texture* texture_;
};

SDL_Rect ToSdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

// The texture's SDL side when this kind of device made it, else null. Every draw asks, so
// the type is compared directly: the class is final and local to this file, where a
// dynamic_cast would walk the class tree.
template <class T>
auto AsSdl(T* texture) {
  using Sdl = std::conditional_t<std::is_const_v<T>, const SdlTexture, SdlTexture>;
  // The null test must come first, as typeid on a dereferenced null pointer throws.
  return texture && typeid(*texture) == typeid(SdlTexture) ? static_cast<Sdl*>(texture) : nullptr;
}

// SDL's software triangle blitter overflows on big textured triangles (wrong texels,
// even crashes, past a few hundred pixels). Halving the longest edge until every piece
// is small keeps it exact; neighbours split a shared edge at the same midpoint.
constexpr float kMaxSoftwareTriangle = 256;

// The result does not depend on the order of a and b, so two triangles that run along a shared
// edge in opposite directions get the same midpoint and no gap opens. Channels round halves up: 10
// and 11 give 11.
Vertex Mid(const Vertex& a, const Vertex& b) {
  auto avg = [](std::uint8_t p, std::uint8_t q) {
    return static_cast<std::uint8_t>((static_cast<int>(p) + q + 1) / 2);
  };
  return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, avg(a.r, b.r), avg(a.g, b.g), avg(a.b, b.b),
          avg(a.a, b.a), (a.u + b.u) * 0.5f, (a.v + b.v) * 0.5f};
}

// SDL's software path also takes two triangles that make an axis-aligned rectangle for a
// plain rectangle copy, which can mirror but not turn: a sprite at a quarter turn would show
// unturned. A triangle with a level or upright edge along which the texture runs the other
// way is split once more, about its longest edge, so that no pair makes such a rectangle.
bool QuarterTurned(const Vertex& a, const Vertex& b, const Vertex& c) {
  auto across = [](const Vertex& p, const Vertex& q) {
    const float du = std::abs(p.u - q.u), dv = std::abs(p.v - q.v);
    // An edge from (0, 0) to (100, 0) whose uv goes from (0, 0) to (0, 1) has du = 0 and dv = 1,
    // so it counts as turned.
    if (p.y == q.y && p.x != q.x) return dv > du;  // level on screen, upright in the texture
    if (p.x == q.x && p.y != q.y) return du > dv;
    return false;
  };
  return across(a, b) || across(b, c) || across(c, a);
}

// Appends the pieces to `out` as plain vertex triples and keeps the corner order, so the winding
// stays the same. Legs of 400 and 300 have a longest edge of 500; halving that leaves pieces with
// longest edges of 400 and 300, each halved once more, which makes four triangles whose longest
// edge is 250.
void Split(const Vertex& a, const Vertex& b, const Vertex& c, std::vector<Vertex>& out, int depth) {
  auto d2 = [](const Vertex& p, const Vertex& q) {
    return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y);
  };
  const float ab = d2(a, b), bc = d2(b, c), ca = d2(c, a);
  const float longest = std::max({ab, bc, ca});
  const bool small = longest <= kMaxSoftwareTriangle * kMaxSoftwareTriangle;
  // Lengths are compared squared, which saves the roots. The quarter-turn test applies to the
  // caller's own triangle only, since one split is enough for it. The depth limit ends the
  // recursion whatever the coordinates are, and a piece that reaches it is emitted at the size it
  // has.
  if ((small && (depth > 0 || !QuarterTurned(a, b, c))) || depth > 16) {
    out.insert(out.end(), {a, b, c});
    return;
  }
  // `longest` is a copy of one of the three values, so exact float comparison is sound here; on a
  // tie the first match is split.
  if (longest == ab) {
    const Vertex m = Mid(a, b);
    Split(a, m, c, out, depth + 1);
    Split(m, b, c, out, depth + 1);
  } else if (longest == bc) {
    const Vertex m = Mid(b, c);
    Split(a, b, m, out, depth + 1);
    Split(a, m, c, out, depth + 1);
  } else {
    const Vertex m = Mid(c, a);
    Split(a, b, m, out, depth + 1);
    Split(m, b, c, out, depth + 1);
  }
}

// Common last step of both create methods: a null `t` is logged and passed on as null, otherwise
// the new Texture owns `t`. The size is asked from SDL, so textures made from surfaces need not
// pass one.
std::shared_ptr<Texture> Wrap(const std::shared_ptr<SdlRendererCore>& core, SDL_Texture* t) {
  if (!t) {
    log::Error("cannot create a texture: {}", SDL_GetError());
    return nullptr;
  }
  int w = 0, h = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return std::make_shared<SdlTexture>(core, t, w, h);
}

}  // namespace

// Takes over the renderer, which DestroyRenderer later frees. The blend mode set here makes
// FillRect honour alpha.
SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer)
    : core_(std::make_shared<SdlRendererCore>()) {
  core_->renderer = renderer;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  // Decides whether DrawGeometry splits textured triangles; if the query fails the renderer is
  // treated as not software.
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlRenderDevice::~SdlRenderDevice() { DestroyRenderer(); }

// Can run twice: SurfaceRenderDevice calls it early and the base destructor calls it again,
// finding null. Clearing the shared pointer is also what makes surviving textures inert.
void SdlRenderDevice::DestroyRenderer() {
  if (core_->renderer) SDL_DestroyRenderer(core_->renderer);
  core_->renderer = nullptr;
}

SDL_Renderer* SdlRenderDevice::renderer() const { return core_->renderer; }

std::string SdlRenderDevice::rendererName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(core_->renderer, &info) == 0 && info.name ? info.name : "unknown";
}

int SdlRenderDevice::outputWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(core_->renderer, &w, &h);
  return w;
}

int SdlRenderDevice::outputHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(core_->renderer, &w, &h);
  return h;
}

void SdlRenderDevice::BeginFrame(const PixelRect& view) {
  ResetStats();
  SDL_Renderer* r = core_->renderer;
  SDL_RenderSetViewport(r, nullptr);
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  view_ = view;
  SDL_Rect v = ToSdl(view);
  // From here on SDL counts coordinates and clip rectangles from the view's top left corner.
  SDL_RenderSetViewport(r, &v);
}

void SdlRenderDevice::FillRect(const PixelRect& rect, Color color) {
  SDL_Renderer* r = core_->renderer;
  // DrawGeometry leaves its last clip set, which would otherwise cut this fill.
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
  SDL_Rect sr = ToSdl(rect);
  SDL_RenderFillRect(r, &sr);
}

std::shared_ptr<Texture> SdlRenderDevice::CreateTexture(int width, int height,
                                                        const std::uint32_t* rgba) {
  if (width <= 0 || height <= 0) {
    log::Error("cannot create a texture of {} x {} pixels", width, height);
    return nullptr;
  }
  SDL_Texture* t = SDL_CreateTexture(core_->renderer, SDL_PIXELFORMAT_RGBA32,
                                     SDL_TEXTUREACCESS_STREAMING, width, height);
  auto texture = Wrap(core_, t);
  // SDL wants the row length in bytes, four per pixel: 100 pixels make 400. If Wrap failed,
  // `texture` is null and `t` is not touched.
  if (texture && rgba) SDL_UpdateTexture(t, nullptr, rgba, width * 4);
  return texture;
}

std::shared_ptr<Texture> SdlRenderDevice::CreateTextureFromSurface(SDL_Surface* surface) {
  // The surface is only read; the caller still has to free it.
  if (!surface) return nullptr;
  return Wrap(core_, SDL_CreateTextureFromSurface(core_->renderer, surface));
}

void SdlRenderDevice::UpdateTexture(Texture& texture, const PixelRect& rect,
                                    const std::uint32_t* rgba, int pitch) {
  auto* t = AsSdl(&texture);
  // Textures of another device type, inert textures and empty rectangles are ignored without a log
  // line. `rgba` points at the first pixel of the rectangle, not of the whole texture.
  if (!t || !t->get() || rect.empty()) return;
  SDL_Rect r = ToSdl(rect);
  if (SDL_UpdateTexture(t->get(), &r, rgba, pitch * 4) != 0)
    log::Error("cannot update a texture: {}", SDL_GetError());
}

void SdlRenderDevice::DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount,
                                   const int* indices, int indexCount, const PixelRect* clip) {
  if (vertexCount <= 0 || indexCount <= 0) return;
  SDL_Texture* t = nullptr;
  if (texture) {
    auto* st = AsSdl(texture);
    if (!st || !st->get()) return;  // a texture of another device cannot be drawn here
    t = st->get();
  }
  SDL_Renderer* r = core_->renderer;
  if (clip) {
    // Returns before CountDraw, so a fully clipped draw does not show up in the stats.
    if (clip->empty()) return;
    SDL_Rect c = ToSdl(*clip);
    SDL_RenderSetClipRect(r, &c);
  } else {
    SDL_RenderSetClipRect(r, nullptr);
  }
  // Counts the caller's triangles, before any splitting, so the numbers do not depend on the kind
  // of renderer.
  CountDraw(indexCount);
  if (software_ && t) {
    // A member rather than a local, so its memory is reused from draw to draw.
    split_.clear();
    // Leftover indices that do not fill a triangle are dropped: 7 indices draw two.
    for (int i = 0; i + 2 < indexCount; i += 3) {
      const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
      // The vertices are read right here, so a triangle with an index out of range is skipped.
      if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
      Split(vertices[a], vertices[b], vertices[c], split_, 0);
    }
    // Split wrote every corner out, so there is no index list and SDL takes the vertices in
    // threes.
    SDL_RenderGeometry(r, t, reinterpret_cast<const SDL_Vertex*>(split_.data()),
                       static_cast<int>(split_.size()), nullptr, 0);
    return;
  }
  SDL_RenderGeometry(r, t, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount, indices,
                     indexCount);
}

void SdlRenderDevice::EndFrame() { SDL_RenderPresent(core_->renderer); }

// ---------------------------------------------------------------- surface

SurfaceRenderDevice::SurfaceRenderDevice(SDL_Surface* surface, SDL_Renderer* renderer, int w, int h)
    : SdlRenderDevice(renderer), surface_(surface), width_(w), height_(h) {}

SurfaceRenderDevice::~SurfaceRenderDevice() {
  // The renderer draws into the surface, so it must go first.
  DestroyRenderer();
  SDL_FreeSurface(surface_);
}

std::uint32_t SurfaceRenderDevice::PixelAt(int x, int y) const {
  // Outside the surface the answer is 0, the same value as a fully transparent black pixel.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  // SDL may queue draw commands; without the flush the surface could still lack the latest ones.
  // SavePng flushes for the same reason.
  SDL_RenderFlush(renderer());
  // The pitch is in bytes and may be larger than width * 4, so the row is found on a byte pointer
  // before indexing whole pixels.
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
  std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
  std::uint8_t r, g, b, a;
  // The surface is ARGB8888, so the channels are unpacked by its format and repacked in the RGBA
  // order callers expect.
  SDL_GetRGBA(p, surface_->format, &r, &g, &b, &a);
  return PackRGBA(r, g, b, a);
}

bool SurfaceRenderDevice::SavePng(const std::string& path, std::string* error) const {
  SDL_RenderFlush(renderer());
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    if (error) *error = "cannot write '" + path + "': " + SDL_GetError();
    return false;
  }
  return true;
}

std::unique_ptr<SurfaceRenderDevice> CreateSurfaceRenderDevice(int width, int height,
                                                               std::string* error) {
  // Accepts 1 to 16384 pixels a side, checked before anything is allocated.
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    if (error) *error = "a surface of " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels cannot be rendered";
    return nullptr;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    if (error) *error = std::string("cannot create a surface: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (!r) {
    if (error) *error = std::string("cannot create a software renderer: ") + SDL_GetError();
    // No device owns the surface yet, so it is freed by hand on this path.
    SDL_FreeSurface(s);
    return nullptr;
  }
  // The constructor is private and open to this function as a friend; make_unique could not call
  // it. The device now owns both surface and renderer.
  return std::unique_ptr<SurfaceRenderDevice>(new SurfaceRenderDevice(s, r, width, height));
}

std::unique_ptr<RenderDevice> CreateWindowRenderDevice(Window& window, std::string* error) {
  SDL_Renderer* r = SDL_CreateRenderer(window.sdlWindow(), -1,
                                       SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) {
    log::Warn("no accelerated renderer ({}); drawing in software", SDL_GetError());
    // A failed first attempt is only a warning; `error` is set when this one fails too.
    r = SDL_CreateRenderer(window.sdlWindow(), -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r) {
    if (error) *error = std::string("cannot create a renderer for the window: ") + SDL_GetError();
    return nullptr;
  }
  // SdlRenderDevice has a protected constructor, so a small local subclass is needed to create
  // one.
  struct WindowDevice final : SdlRenderDevice {
    explicit WindowDevice(SDL_Renderer* r) : SdlRenderDevice(r) {}
  };
  auto device = std::make_unique<WindowDevice>(r);
  log::Info("rendering with '{}'", device->rendererName());
  window.UpdateScreen();
  return device;
}

}  // namespace tw

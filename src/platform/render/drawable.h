#pragma once
// Drawable: the contract between anything that draws and the render system, and the
// draw order that decides what lies on top.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/affine.h"
#include "platform/math/vec.h"
#include "platform/render/render_device.h"

namespace tw {

class Camera;
class GameObject;

/// Where a drawable stands in the draw order. Earlier keys are drawn first, so later
/// keys lie on top: sorting layer, then order in layer, then farther before nearer along
/// the camera's forward axis, then creation order; `path` orders the objects inside one
/// drawable that draws its descendants (a canvas): parents before children, siblings in
/// sibling order.
struct DrawOrderKey {
  int layer = 0;
  int order = 0;
  float depth = 0;
  std::uint64_t sequence = 0;
  std::vector<int> path;
};
/// True when `a` is drawn before (below) `b`.
bool DrawsBefore(const DrawOrderKey& a, const DrawOrderKey& b);

/// What a drawable gets while it draws for one camera. Lifetime: one camera pass.
class DrawContext {
 public:
  /// `masks` are the view-relative rectangles of the sprite masks this camera sees.
  DrawContext(RenderDevice& device, const Camera& camera, std::vector<PixelRect> masks = {});

  RenderDevice& device() const { return device_; }
  const Camera& camera() const { return camera_; }
  /// World point to device pixels (top-left origin of the game view). In the header: it
  /// runs for every vertex drawn.
  Vec2 ToPixel(Vec3 world) const {
    const Vec3 local = worldToCamera_.Point(world);
    return {centre_.x + local.x * ppu_, centre_.y - local.y * ppu_};
  }
  /// ToPixel(m.Point(local(i))) for i in [0, n), with the very same operations in the same
  /// order (so the same pixels), laid out four points abreast for the vector unit: the
  /// images, labels and meshes of a frame put all their vertices through here. In the
  /// header, so the points go from their maker into vector registers without a trip
  /// through memory.
  template <class LocalAt>
  void ToPixels(const Affine& m, int n, LocalAt&& local, Vec2* out) const;
  /// Device pixels per world unit.
  float pixelsPerUnit() const { return ppu_; }
  /// The camera's rectangle in device pixels.
  const PixelRect& cameraRect() const { return cameraRect_; }

  /// Clips nest: each push intersects with the current clip.
  void PushClip(const PixelRect& rect);
  void PopClip();
  const PixelRect& clip() const { return clips_.back(); }

  /// Device-pixel vertices, drawn within the current clip.
  void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                     std::span<const int> indices);
  /// A world-space quad (corners bottom left, top left, top right, bottom right) with the
  /// texture coordinates of each corner (0,0 is the texture's top left).
  void DrawQuad(const Texture* texture, const Vec3 corners[4], const Vec2 uvs[4], Color color);

  /// The mask rectangles as disjoint pieces of the area inside any mask, or the pieces
  /// of the camera rectangle outside every mask.
  void SetMasks(std::vector<PixelRect> masks) {
    masks_ = std::move(masks);
    inside_.reset();
    outside_.reset();
  }
  const std::vector<PixelRect>& InsideMasks();
  const std::vector<PixelRect>& OutsideMasks();

  static Vertex MakeVertex(Vec2 pixel, Color color, Vec2 uv = {});

 private:
  RenderDevice& device_;
  const Camera& camera_;
  Affine worldToCamera_;
  float ppu_ = 0;
  Vec2 centre_{};
  PixelRect cameraRect_{};
  std::vector<PixelRect> clips_;
  std::vector<PixelRect> masks_;
  std::optional<std::vector<PixelRect>> inside_, outside_;
};

namespace detail {
// Four floats abreast, in the compilers' own vector extension (one SSE register on x86-64,
// plain scalar code where there is none): each lane does exactly what the scalar code does.
typedef float Float4 __attribute__((vector_size(16)));
inline Float4 Splat(float v) { return Float4{v, v, v, v}; }
}  // namespace detail

template <class LocalAt>
void DrawContext::ToPixels(const Affine& m, int n, LocalAt&& local, Vec2* out) const {
  using detail::Float4;
  using detail::Splat;
  const Affine& c = worldToCamera_;
  for (int base = 0; base < n; base += 4) {
    const int k = n - base < 4 ? n - base : 4;
    const Vec3 p0 = local(base), p1 = k > 1 ? local(base + 1) : Vec3{}, p2 = k > 2 ? local(base + 2) : Vec3{},
               p3 = k > 3 ? local(base + 3) : Vec3{};
    const Float4 px{p0.x, p1.x, p2.x, p3.x}, py{p0.y, p1.y, p2.y, p3.y}, pz{p0.z, p1.z, p2.z, p3.z};
    // Affine::Point, then ToPixel, term by term in their order.
    const Float4 wx = Splat(m.cx.x) * px + Splat(m.cy.x) * py + Splat(m.cz.x) * pz + Splat(m.t.x);
    const Float4 wy = Splat(m.cx.y) * px + Splat(m.cy.y) * py + Splat(m.cz.y) * pz + Splat(m.t.y);
    const Float4 wz = Splat(m.cx.z) * px + Splat(m.cy.z) * py + Splat(m.cz.z) * pz + Splat(m.t.z);
    const Float4 lx = Splat(c.cx.x) * wx + Splat(c.cy.x) * wy + Splat(c.cz.x) * wz + Splat(c.t.x);
    const Float4 ly = Splat(c.cx.y) * wx + Splat(c.cy.y) * wy + Splat(c.cz.y) * wz + Splat(c.t.y);
    const Float4 sx = Splat(centre_.x) + lx * Splat(ppu_);
    const Float4 sy = Splat(centre_.y) - ly * Splat(ppu_);
    for (int i = 0; i < k; ++i) out[base + i] = {sx[i], sy[i]};
  }
}

/// The parts of `area` not covered by `cut`: at most four disjoint rectangles.
std::vector<PixelRect> SubtractRect(const PixelRect& area, const PixelRect& cut);

/// Base of everything the render system draws for a camera.
class Drawable : public Component {
 public:
  const std::string& sortingLayerName() const { return sortingLayer_; }
  void SetSortingLayerName(std::string name) { sortingLayer_ = std::move(name); }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  /// By default a camera draws what is on a layer in its culling mask.
  virtual bool VisibleTo(const Camera& camera) const;
  /// Draws for one camera. Called only while active and enabled.
  virtual void Draw(DrawContext& context) = 0;
  /// The point whose distance to the camera breaks ties of layer and order.
  virtual Vec3 sortPoint() const;
  /// True for drawables that draw their descendants in hierarchy order (a canvas).
  virtual bool drawsDescendants() const { return false; }
  /// A drawable nested in one that draws its descendants is drawn by that one instead.
  virtual bool drawnByAncestor() const { return false; }

  /// Without a camera the depth is the world z (the game's cameras look along +z).
  DrawOrderKey SortKey(const Camera* camera = nullptr) const;
  /// The same for a camera at `eye` looking along `forward`, for callers that rank many
  /// drawables for one camera.
  DrawOrderKey SortKey(Vec3 eye, Vec3 forward) const;

  void Awake() override;

 private:
  std::string sortingLayer_ = "Default";
  int sortingOrder_ = 0;
};

/// Where an object is drawn: from its own drawable, else from the nearest ancestor that
/// draws its descendants; none for objects that draw nothing. `camera` null uses the
/// main camera's forward axis when there is one.
std::optional<DrawOrderKey> DrawOrderOf(const GameObject& object, const Camera* camera = nullptr);
/// The object drawn on top of the others (the last drawn); objects that draw nothing
/// rank below every drawn one. Null for an empty list.
GameObject* TopmostDrawn(std::span<GameObject* const> objects, const Camera* camera = nullptr);

}  // namespace tw

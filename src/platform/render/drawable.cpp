/*
 * Decides the order in which objects are drawn and gives drawables a per-camera context that clips
 * and submits their triangles. A context turns the camera's bottom-left-origin rectangle into
 * device pixels, which becomes the base of its clip stack and the area its mask pieces are cut
 * from. Drawables supply sort keys, and DrawOrderOf extends these to objects that an ancestor
 * draws, so that TopmostDrawn can compare both kinds with the same DrawsBefore rule.
 */
#include "platform/render/drawable.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sorting_layers.h"

namespace tw {

bool DrawsBefore(const DrawOrderKey& a, const DrawOrderKey& b) {
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  if (a.depth != b.depth) return a.depth > b.depth;  // farther first
  if (a.sequence != b.sequence) return a.sequence < b.sequence;
  // Objects drawn by one ancestor share the rest of its key, so the path decides. It compares
  // element by element: {1, 2} comes before {1, 3}, and the drawer's own empty path before both.
  return a.path < b.path;
}

// ---------------------------------------------------------------- context

DrawContext::DrawContext(RenderDevice& device, const Camera& camera, std::vector<PixelRect> masks)
    : device_(device), camera_(camera), worldToCamera_(camera.worldToCamera()),
      ppu_(camera.pixelsPerUnit()), masks_(std::move(masks)) {
  Rect r = camera.pixelRect();
  const float viewH = static_cast<float>(Screen::height());
  // Device rows grow downwards from the view's top edge.
  const int x0 = static_cast<int>(std::lround(r.x));
  // In a view 600 high, a camera over the lower half (y 0, height 300) gets rows 300 to 600.
  const int y0 = static_cast<int>(std::lround(viewH - (r.y + r.height)));
  // Edges are rounded, not sizes, so that neighbouring cameras meet exactly. Two halves of a view
  // 101 wide share the edge 50.5, which rounds to 51 for both, giving widths 51 and 50.
  const int x1 = static_cast<int>(std::lround(r.x + r.width));
  const int y1 = static_cast<int>(std::lround(viewH - r.y));
  cameraRect_ = {x0, y0, x1 - x0, y1 - y0};
  centre_ = {r.x + r.width * 0.5f, viewH - (r.y + r.height * 0.5f)};
  clips_.push_back(cameraRect_);
}

void DrawContext::PushClip(const PixelRect& rect) {
  // Intersecting with the current clip means a nested clip can only shrink the area. Rectangles
  // that do not overlap leave an empty clip, under which DrawTriangles submits nothing.
  clips_.push_back(PixelRect::Intersect(clips_.back(), rect));
}

void DrawContext::PopClip() {
  // The camera's own rectangle stays at the bottom, so clips_.back() is valid even after an extra
  // pop.
  if (clips_.size() > 1) clips_.pop_back();
}

void DrawContext::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                std::span<const int> indices) {
  const PixelRect& c = clips_.back();
  if (c.empty() || vertices.empty() || indices.empty()) return;
  device_.DrawGeometry(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()), &c);
}

Vertex DrawContext::MakeVertex(Vec2 p, Color c, Vec2 uv) {
  return {p.x, p.y, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a), uv.x, uv.y};
}

void DrawContext::DrawQuad(const Texture* texture, const Vec3 corners[4], const Vec2 uvs[4],
                           Color color) {
  if (color.a <= 0) return;
  Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = MakeVertex(ToPixel(corners[i]), color, uvs[i]);
  // The two triangles share the diagonal from corner 0 to corner 2, so the corners must be given
  // in order around the quad.
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  DrawTriangles(texture, v, kQuad);
}

// Returns what is left of `a` as up to four disjoint pieces. Cutting {2, 3, 4, 5} out of {0, 0,
// 10, 10} leaves {0, 0, 10, 3}, {0, 8, 10, 2}, {0, 3, 2, 5} and {6, 3, 4, 5}.
std::vector<PixelRect> SubtractRect(const PixelRect& a, const PixelRect& cut) {
  PixelRect i = PixelRect::Intersect(a, cut);
  if (i.empty()) return a.empty() ? std::vector<PixelRect>{} : std::vector<PixelRect>{a};
  std::vector<PixelRect> out;
  auto add = [&](PixelRect r) {
    if (!r.empty()) out.push_back(r);
  };
  add({a.x, a.y, a.w, i.y - a.y});                             // above
  add({a.x, i.y + i.h, a.w, a.y + a.h - (i.y + i.h)});         // below
  add({a.x, i.y, i.x - a.x, i.h});                             // left
  add({i.x + i.w, i.y, a.x + a.w - (i.x + i.w), i.h});         // right
  return out;
}

namespace {
// The area inside (or outside) a set of rectangles within `area`, as disjoint rectangles: a
// sweep over the horizontal slabs between the rectangles' edges, each slab's covered spans
// merged, and a span that goes on unchanged from the slab above growing that rectangle. A
// round mask is a hundred bands; subtracting them from each other one by one cost more than
// drawing the frame.
std::vector<PixelRect> CoverPieces(const PixelRect& area, const std::vector<PixelRect>& rects, bool inside) {
  std::vector<PixelRect> clipped;
  clipped.reserve(rects.size());
  // The area's own edges are included so that rows without a rectangle form slabs too; the outside
  // case needs them.
  std::vector<int> edges{area.y, area.y + area.h};
  for (const PixelRect& r : rects) {
    const PixelRect c = PixelRect::Intersect(r, area);
    if (c.empty()) continue;
    clipped.push_back(c);
    edges.push_back(c.y);
    edges.push_back(c.y + c.h);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::vector<PixelRect> out;
  struct Open {
    int x0, x1;
    std::size_t index;
  };
  std::vector<Open> above, here;
  std::vector<std::pair<int, int>> spans;
  for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
    const int y0 = edges[e], y1 = edges[e + 1];
    if (y0 < area.y || y1 > area.y + area.h) continue;
    spans.clear();
    // Each rectangle's top and bottom are slab edges, so it either covers a slab's full height or
    // misses it.
    for (const PixelRect& c : clipped)
      if (c.y <= y0 && c.y + c.h >= y1) spans.emplace_back(c.x, c.x + c.w);
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<int, int>> covered;
    for (const auto& sp : spans) {
      // Spans that merely touch are joined as well: 0 to 4 and 4 to 8 become 0 to 8. The maximum
      // keeps a span that lies within the previous one from shortening it.
      if (!covered.empty() && sp.first <= covered.back().second)
        covered.back().second = std::max(covered.back().second, sp.second);
      else
        covered.push_back(sp);
    }
    std::vector<std::pair<int, int>> pieces;
    if (inside) {
      pieces = std::move(covered);
    } else {
      // The gaps between covered spans are the outside. For an area from 0 to 10 covered at 2 to 4
      // and 6 to 10, they are 0 to 2 and 4 to 6.
      int x = area.x;
      for (const auto& c : covered) {
        if (c.first > x) pieces.emplace_back(x, c.first);
        x = std::max(x, c.second);
      }
      if (x < area.x + area.w) pieces.emplace_back(x, area.x + area.w);
    }
    here.clear();
    for (const auto& piece : pieces) {
      const int x0 = piece.first, x1 = piece.second;  // named copies: lambdas may not capture bindings in every compiler we build with
      // Only a piece with exactly the same two sides can grow downwards and still be a rectangle.
      // It is found by its index in `out`, which stays valid when the vector reallocates.
      auto same = std::find_if(above.begin(), above.end(), [&](const Open& o) { return o.x0 == x0 && o.x1 == x1; });
      if (same != above.end()) {
        out[same->index].h += y1 - y0;
        here.push_back(*same);
      } else {
        out.push_back({x0, y0, x1 - x0, y1 - y0});
        here.push_back({x0, x1, out.size() - 1});
      }
    }
    // Only this slab's pieces are carried on, so a span that reappears after a gap starts a new
    // rectangle instead of stretching the old one across it.
    std::swap(above, here);
  }
  return out;
}
}  // namespace

// Built on the first call and reused after that. Without masks the result is empty, so nothing
// counts as inside.
const std::vector<PixelRect>& DrawContext::InsideMasks() {
  // Disjoint pieces, so a sprite inside two overlapping masks is not blended twice.
  if (!inside_) inside_ = CoverPieces(cameraRect_, masks_, true);
  return *inside_;
}

const std::vector<PixelRect>& DrawContext::OutsideMasks() {
  // Without masks this is the whole camera rectangle in one piece.
  if (!outside_) outside_ = CoverPieces(cameraRect_, masks_, false);
  return *outside_;
}

// ---------------------------------------------------------------- drawable

void Drawable::Awake() { RenderSystem::Of(engine()); }

bool Drawable::VisibleTo(const Camera& camera) const { return camera.Sees(gameObject()->layer()); }

Vec3 Drawable::sortPoint() const { return transform()->position(); }

DrawOrderKey Drawable::SortKey(const Camera* camera) const {
  if (camera) return SortKey(camera->transform()->position(), camera->forward());
  DrawOrderKey k;
  k.layer = SortingLayers::Order(sortingLayer_);
  k.order = sortingOrder_;
  // With no camera, world z stands in for the distance, which gives the same order as a camera
  // looking along +z.
  k.depth = sortPoint().z;
  k.sequence = instanceId();
  return k;
}

DrawOrderKey Drawable::SortKey(Vec3 eye, Vec3 forward) const {
  DrawOrderKey k;
  k.layer = SortingLayers::Order(sortingLayer_);
  k.order = sortingOrder_;
  // Distance along the view direction, not straight-line distance: moving an object sideways
  // across the view does not change its order.
  k.depth = Vec3::Dot(sortPoint() - eye, forward);
  k.sequence = instanceId();
  return k;
}

namespace {
Drawable* OwnDrawable(const GameObject& o) {
  for (auto& c : o.components())
    if (auto* d = ComponentCast<Drawable>(c.get()); d && !d->isDestroyed() && !d->drawnByAncestor())
      return d;
  return nullptr;
}
Drawable* DescendantDrawer(const GameObject& o) {
  for (auto& c : o.components())
    if (auto* d = ComponentCast<Drawable>(c.get());
        d && !d->isDestroyed() && d->drawsDescendants() && !d->drawnByAncestor())
      return d;
  return nullptr;
}
}  // namespace

// An object with a drawable of its own uses that key. Otherwise the nearest ancestor that draws
// its descendants supplies it, with the object's place below that ancestor as the path. Returns
// nullopt when neither exists.
std::optional<DrawOrderKey> DrawOrderOf(const GameObject& object, const Camera* camera) {
  if (!camera) camera = Camera::main();
  if (Drawable* d = OwnDrawable(object)) return d->SortKey(camera);
  std::vector<int> path;
  for (const GameObject* o = &object; o->parent(); o = o->parent()) {
    path.push_back(o->siblingIndex());
    if (Drawable* d = DescendantDrawer(*o->parent())) {
      DrawOrderKey k = d->SortKey(camera);
      // Indices were gathered from the object upwards, but comparison must start at the drawer.
      // Child 2 of the drawer's child 1 is gathered as {2, 1} and stored as {1, 2}.
      k.path.assign(path.rbegin(), path.rend());
      return k;
    }
  }
  return std::nullopt;
}

// The first non-null object is taken even if nothing draws it, so the result is null only when the
// list holds no object. Any later object with a key replaces one without; an object without a key
// never replaces another.
GameObject* TopmostDrawn(std::span<GameObject* const> objects, const Camera* camera) {
  GameObject* best = nullptr;
  std::optional<DrawOrderKey> bestKey;
  for (GameObject* o : objects) {
    if (!o) continue;
    std::optional<DrawOrderKey> k = DrawOrderOf(*o, camera);
    // Later wins a tie: it was listed as the more recent candidate.
    if (!best || (k && (!bestKey || !DrawsBefore(*k, *bestKey)))) {
      best = o;
      bestKey = std::move(k);
    }
  }
  return best;
}

}  // namespace tw

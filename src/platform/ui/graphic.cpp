#include "platform/ui/graphic.h"

#include <array>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/render/drawable.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"

namespace tw {

RectTransform* Graphic::rectTransform() const { return gameObject()->rectTransform(); }

Canvas* Graphic::canvas() const {
  Canvas* found = nullptr;
  for (GameObject* o = gameObject(); o; o = o->parent())
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) found = c;
  return found;
}

float Graphic::EffectiveAlpha() const { return color_.a * CanvasGroup::AlphaAt(*gameObject()); }

Color Graphic::drawColor() const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, EffectiveAlpha() * tint_.a};
}

void Graphic::Draw(DrawContext&, const Canvas&) {}

namespace {
// Stack room for `N` values that the caller fills before reading: a fan is drawn for every
// image and label each frame, and clearing its buffers first cost more than filling them.
// (The element types are plain structs, whose objects a byte array may hold as it is.)
template <class T, int N>
struct Room {
  alignas(T) unsigned char bytes[sizeof(T) * N];
  T* data() { return reinterpret_cast<T*>(bytes); }
};
}  // namespace

void Graphic::DrawFan(DrawContext& context, const Rect& rect, std::span<const Vec2> fractions,
                      const Texture* texture, Color color) const {
  if (fractions.size() < 3 || color.a <= 0) return;
  // Fans are small (an image's fill has at most eight points): the vertices live on the
  // stack, the colour is turned into bytes once for all of them, and the fan's indices come
  // from one table.
  static constexpr int kMaxFan = 8;
  static constexpr auto kFanIndices = [] {
    std::array<int, 3 * (kMaxFan - 2)> idx{};
    for (int i = 1; i + 1 < kMaxFan; ++i) {
      idx[3 * (i - 1)] = 0;
      idx[3 * (i - 1) + 1] = i;
      idx[3 * (i - 1) + 2] = i + 1;
    }
    return idx;
  }();
  const Affine& m = transform()->localToWorld();
  const Vertex painted = DrawContext::MakeVertex({}, color);
  const int n = static_cast<int>(fractions.size());
  auto fill = [&](Vertex* v, Vec2* pixel) {
    context.ToPixels(m, n, [&](int i) {
      const Vec2 f = fractions[i];
      return Vec3{rect.x + f.x * rect.width, rect.y + f.y * rect.height, 0};
    }, pixel);
    for (int i = 0; i < n; ++i) {
      v[i] = painted;
      v[i].x = pixel[i].x;
      v[i].y = pixel[i].y;
      v[i].u = fractions[i].x;
      v[i].v = 1.0f - fractions[i].y;
    }
  };
  if (n <= kMaxFan) {
    Room<Vertex, kMaxFan> v;
    Room<Vec2, kMaxFan> pixel;
    fill(v.data(), pixel.data());
    context.DrawTriangles(texture, std::span<const Vertex>(v.data(), n),
                          std::span<const int>(kFanIndices.data(), 3 * (n - 2)));
    return;
  }
  std::vector<Vertex> v(fractions.size());
  std::vector<Vec2> pixel(fractions.size());
  fill(v.data(), pixel.data());
  std::vector<int> idx;
  for (int i = 1; i + 1 < n; ++i) idx.insert(idx.end(), {0, i, i + 1});
  context.DrawTriangles(texture, v, idx);
}

}  // namespace tw

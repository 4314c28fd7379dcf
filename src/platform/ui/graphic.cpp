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

void Graphic::DrawFan(DrawContext& context, const Rect& rect, std::span<const Vec2> fractions,
                      const Texture* texture, Color color) const {
  if (fractions.size() < 3 || color.a <= 0) return;
  // Every image and label of every frame passes here. Fans are small (an image's fill has
  // at most eight points), so the vertices live on the stack, the colour is turned into
  // bytes once for all of them, and the fan's indices come from one table.
  static constexpr int kMaxFan = 16;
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
  auto vertexAt = [&](Vec2 f) {
    const Vec3 local{rect.x + f.x * rect.width, rect.y + f.y * rect.height, 0};
    const Vec2 p = context.ToPixel(m.Point(local));
    Vertex v = painted;
    v.x = p.x;
    v.y = p.y;
    v.u = f.x;
    v.v = 1.0f - f.y;
    return v;
  };
  const int n = static_cast<int>(fractions.size());
  if (n <= kMaxFan) {
    Vertex v[kMaxFan];
    for (int i = 0; i < n; ++i) v[i] = vertexAt(fractions[i]);
    context.DrawTriangles(texture, std::span<const Vertex>(v, n), std::span<const int>(kFanIndices.data(), 3 * (n - 2)));
    return;
  }
  std::vector<Vertex> v;
  std::vector<int> idx;
  v.reserve(fractions.size());
  for (Vec2 f : fractions) v.push_back(vertexAt(f));
  for (int i = 1; i + 1 < n; ++i) idx.insert(idx.end(), {0, i, i + 1});
  context.DrawTriangles(texture, v, idx);
}

}  // namespace tw

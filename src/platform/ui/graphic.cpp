#include "platform/ui/graphic.h"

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
  const Affine m = transform()->localToWorld();
  // Every image and label of every frame passes here: the buffers are kept and refilled
  // rather than allocated and freed twice per call. DrawTriangles copies what it keeps.
  thread_local std::vector<Vertex> v;
  thread_local std::vector<int> idx;
  v.clear();
  idx.clear();
  for (Vec2 f : fractions) {
    const Vec3 local{rect.x + f.x * rect.width, rect.y + f.y * rect.height, 0};
    v.push_back(DrawContext::MakeVertex(context.ToPixel(m.Point(local)), color, {f.x, 1.0f - f.y}));
  }
  for (int i = 1; i + 1 < static_cast<int>(fractions.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
  context.DrawTriangles(texture, v, idx);
}

}  // namespace tw

/*
 * Turns a sprite's local bounds into a world-space quad and draws it tinted, with the corner order
 * of GetWorldCorners shared by the edge lengths and texture coordinates in Draw.
 */
#include "platform/render/sprite_renderer.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/render/sprite.h"

namespace tw {

bool SpriteRenderer::GetWorldCorners(Vec3 out[4]) const {
  if (!sprite_) return false;
  const Rect b = sprite_->bounds();
  // The full 3D transform: a sprite turned about x or y shows foreshortened.
  const Affine m = transform()->localToWorld();
  out[0] = m.Point({b.x, b.y, 0});
  out[1] = m.Point({b.x, b.y + b.height, 0});
  out[2] = m.Point({b.x + b.width, b.y + b.height, 0});
  out[3] = m.Point({b.x + b.width, b.y, 0});
  return true;
}

void SpriteRenderer::Draw(DrawContext& context) {
  Vec3 corners[4];
  if (!GetWorldCorners(corners) || color_.a <= 0) return;
  Vec2 px[4];
  for (int i = 0; i < 4; ++i) px[i] = context.ToPixel(corners[i]);
  // Opposite edges can differ in length on screen, so the longer one sets the size asked of the
  // sprite: edges of 80 and 100 pixels ask for 100.
  const float w = std::max(Vec2::Distance(px[0], px[3]), Vec2::Distance(px[1], px[2]));
  const float h = std::max(Vec2::Distance(px[0], px[1]), Vec2::Distance(px[3], px[2]));
  auto texture = sprite_->TextureFor(context.device(), w, h);
  if (!texture) return;
  // Swapping the ends mirrors the texture without moving a corner: flipX gives u0 = 1 and u1 = 0.
  const float u0 = flipX_ ? 1.0f : 0.0f, u1 = 1.0f - u0;
  const float vTop = flipY_ ? 1.0f : 0.0f, vBottom = 1.0f - vTop;
  const Vec2 uvs[4] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
  DrawWithMask(context, mask_, [&] { context.DrawQuad(texture.get(), corners, uvs, color_); });
}

}  // namespace tw

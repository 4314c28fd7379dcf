/*
 * Draws an indexed triangle mesh for a camera and redoes the costly work only when its inputs
 * change. Replacing the mesh clears checked_, so the next Draw validates it once, keeps the
 * verdict in drawable_ and drops the cached paint. Draw then picks a texture from the pixel buffer
 * or the sprite, refreshes colours and texture coordinates in scratch_ if needed, overwrites the
 * positions there and submits the triangles under the mask setting.
 */
#include "platform/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/sprite.h"

namespace tw {

std::string Mesh::Problem() const {
  if (triangles.size() % 3 != 0)
    return fmt::format("{} triangle indices is not a whole number of triangles", triangles.size());
  // With 4 vertices, index 4 fails, and so does -1, which is tested before the cast would turn it
  // into a huge unsigned number.
  for (int i : triangles)
    if (i < 0 || static_cast<std::size_t>(i) >= vertices.size())
      return fmt::format("triangle index {} is outside the {} vertices", i, vertices.size());
  if (!uv.empty() && uv.size() != vertices.size())
    return fmt::format("{} texture coordinates for {} vertices", uv.size(), vertices.size());
  if (!colors.empty() && colors.size() != vertices.size())
    return fmt::format("{} colours for {} vertices", colors.size(), vertices.size());
  return {};
}

void MeshRenderer::SetMesh(Mesh mesh) {
  mesh_ = std::move(mesh);
  checked_ = false;
}

// The pixel buffer is dropped even when the new sprite is null.
void MeshRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
  sprite_ = std::move(sprite);
  pixels_.reset();
}

void MeshRenderer::SetPixels(std::shared_ptr<PixelBuffer> pixels) {
  pixels_ = std::move(pixels);
  sprite_.reset();
}

void MeshRenderer::Draw(DrawContext& context) {
  if (!checked_) {
    // Set before the check, so a bad mesh is logged once and then skipped quietly until the mesh
    // is changed again.
    checked_ = true;
    painted_ = false;
    const std::string problem = mesh_.Problem();
    drawable_ = problem.empty();
    if (!drawable_) log::Error("mesh of '{}' is not drawn: {}", gameObject()->Path(), problem);
  }
  if (!drawable_ || mesh_.triangles.empty() || color_.a <= 0) return;

  std::shared_ptr<Texture> texture;
  if (pixels_) {
    texture = pixels_->TextureFor(context.device());
  } else if (sprite_) {
    const Vec3 s = transform()->lossyScale();
    // The larger axis scale sets the resolution: at 100 pixels per unit and scale (-2, 1), k is
    // 200, so a sprite 1.5 units wide asks for 300 pixels.
    const float k = context.pixelsPerUnit() * std::max(std::abs(s.x), std::abs(s.y));
    texture = sprite_->TextureFor(context.device(), sprite_->size().x * k, sprite_->size().y * k);
    if (!texture) return;
  }

  // Colours and texture coordinates change only with the mesh or the tint, not with the
  // pose: they are worked out once, and each frame places the vertices alone.
  if (!painted_ || scratch_.size() != mesh_.vertices.size() ||
      std::memcmp(&paintedColor_, &color_, sizeof(Color)) != 0) {
    painted_ = true;
    paintedColor_ = color_;
    scratch_.clear();
    scratch_.reserve(mesh_.vertices.size());
    for (std::size_t i = 0; i < mesh_.vertices.size(); ++i) {
      Color c = mesh_.colors.empty() ? Color::White() : mesh_.colors[i];
      c = {c.r * color_.r, c.g * color_.g, c.b * color_.b, c.a * color_.a};
      const Vec2 uv = mesh_.uv.empty() ? Vec2{} : mesh_.uv[i];
      // The device's texture rows start at the top.
      scratch_.push_back(DrawContext::MakeVertex({}, c, {uv.x, 1.0f - uv.y}));
    }
  }
  const Affine m = transform()->localToWorld();
  placed_.resize(mesh_.vertices.size());
  context.ToPixels(m, static_cast<int>(mesh_.vertices.size()), [&](int i) { return mesh_.vertices[i]; },
                   placed_.data());
  // Only x and y are replaced; the cached colours and texture coordinates stay for the next frame.
  for (std::size_t i = 0; i < mesh_.vertices.size(); ++i) {
    scratch_[i].x = placed_[i].x;
    scratch_[i].y = placed_[i].y;
  }
  DrawWithMask(context, mask_,
               [&] { context.DrawTriangles(texture.get(), scratch_, mesh_.triangles); });
}

}  // namespace tw

#pragma once
// MeshRenderer: textured triangles in the object's space (cut sprites, paint layers).
#include <memory>
#include <vector>

#include "platform/render/drawable.h"
#include "platform/render/sprite_mask.h"

namespace tw {

class PixelBuffer;
class Sprite;

/// Texture coordinates run 0..1 with (0, 0) at the image's bottom left, as world y goes
/// up. Missing colours are white, missing texture coordinates are (0, 0).
struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<Vec2> uv;
  std::vector<Color> colors;
  std::vector<int> triangles;
  /// Empty when the mesh can be drawn, else why not.
  std::string Problem() const;
};

class MeshRenderer : public Drawable {
 public:
  const Mesh& mesh() const { return mesh_; }
  void SetMesh(Mesh mesh);
  /// Edit in place; the mesh is checked again before it is next drawn.
  Mesh& mutableMesh() {
    checked_ = false;
    return mesh_;
  }
  /// The texture comes from a sprite (rasterised at its drawn size) or a pixel buffer;
  /// setting one clears the other. With neither the mesh shows its vertex colours.
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  const std::shared_ptr<PixelBuffer>& pixels() const { return pixels_; }
  void SetPixels(std::shared_ptr<PixelBuffer> pixels);
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  SpriteMaskInteraction maskInteraction() const { return mask_; }
  void SetMaskInteraction(SpriteMaskInteraction m) { mask_ = m; }

  void Draw(DrawContext& context) override;
  std::string_view TypeName() const override { return "MeshRenderer"; }

 private:
  Mesh mesh_;
  bool checked_ = false, drawable_ = false;
  std::shared_ptr<Sprite> sprite_;
  std::shared_ptr<PixelBuffer> pixels_;
  Color color_ = Color::White();
  SpriteMaskInteraction mask_ = SpriteMaskInteraction::None;
  // The vertices last drawn: colours and texture coordinates for `paintedColor_` and the
  // mesh as last checked, positions from the last draw.
  std::vector<Vertex> scratch_;
  std::vector<Vec2> placed_;
  bool painted_ = false;
  Color paintedColor_{};
};

}  // namespace tw

#pragma once
// DisplayFps: a frame-time read-out in the screen's top-left corner, for development.
#include <memory>
#include <string>

#include "platform/math/vec.h"
#include "platform/render/drawable.h"

namespace tw {

class Texture;

/// Lifetime: a component; off from creation until a developer switches it on. It draws
/// over everything, once per frame, for the camera drawn last.
class DisplayFps : public Drawable {
 public:
  static constexpr const char* ClassName = "DisplayFps";
  static constexpr Color kColor{0, 0, 0.5f, 1};

  /// The smoothed frame time in seconds of real time.
  float deltaTime = 0;

  /// "16.7 ms (60 fps)".
  std::string ReadOut() const;
  /// As wide as the screen and 2 % of its height (whole pixels), at its top left.
  static PixelRect OverlayRect();
  /// The text's pixel size: the overlay's height.
  static int FontSize() { return OverlayRect().h; }

  void Awake() override;
  void Update() override;
  bool VisibleTo(const Camera& camera) const override;
  void Draw(DrawContext& context) override;
  std::string_view TypeName() const override { return ClassName; }

 private:
  std::string drawnText_;
  int drawnSize_ = 0;
  std::uint64_t drawnDevice_ = 0;
  std::shared_ptr<Texture> texture_;
  int textureX_ = 0, textureY_ = 0;
};

}  // namespace tw

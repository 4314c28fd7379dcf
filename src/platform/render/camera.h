#pragma once
// Camera: an orthographic view of the x-y plane, looking along +z.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/math/affine.h"
#include "platform/math/vec.h"

namespace tw {

/// Screen coordinates are pixels of the game view, origin bottom left (see Screen);
/// viewport coordinates run 0..1 over the camera's own rectangle; in both, z is the
/// distance in front of the camera along its forward axis, in world units.
class Camera : public Component {
 public:
  enum class ClearFlags { SolidColor, Nothing };

  Camera();
  ~Camera() override;

  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  /// Cameras draw in ascending depth; a later one draws over an earlier one.
  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  /// Bit n set: objects on layer n are drawn.
  std::uint32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
  bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ >> layer & 1u); }
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color c) { backgroundColor_ = c; }
  ClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(ClearFlags f) { clearFlags_ = f; }
  /// The part of the game view this camera draws into, in viewport units of the view.
  Rect rect() const { return rect_; }
  void SetRect(Rect r) { rect_ = r; }

  /// The camera's rectangle in screen pixels (bottom-left origin).
  Rect pixelRect() const;
  float pixelWidth() const { return pixelRect().width; }
  float pixelHeight() const { return pixelRect().height; }
  float aspect() const;
  /// Screen pixels per world unit.
  float pixelsPerUnit() const;

  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;

  /// Position and rotation only: a camera's scale does not change what it sees.
  Affine cameraToWorld() const;
  Affine worldToCamera() const { return cameraToWorld().Inverse(); }
  Vec3 forward() const { return transform()->rotation() * Vec3{0, 0, 1}; }

  /// The first enabled camera, in creation order, whose object is active and tagged
  /// "MainCamera"; null when there is none.
  static Camera* main();
  /// Every camera that exists, enabled or not, in creation order.
  static const std::vector<Camera*>& allCameras();

  std::string_view TypeName() const override { return "Camera"; }

 private:
  float orthographicSize_ = 5;
  float depth_ = 0;
  std::uint32_t cullingMask_ = 0xffffffffu;
  Color backgroundColor_{0.19f, 0.30f, 0.47f, 1};
  ClearFlags clearFlags_ = ClearFlags::SolidColor;
  Rect rect_{0, 0, 1, 1};
};

}  // namespace tw

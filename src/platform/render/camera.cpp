/*
 * Keeps a list of the live cameras and converts points between world, viewport and screen space
 * for an orthographic view. Conversions between world and screen go through viewport space, which
 * keeps the world extent and the pixel rectangle in separate steps. The pixel rectangle is worked
 * out from the current Screen size on each call, so results follow a resized view.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/render/screen.h"

namespace tw {

namespace {
// Never destroyed: a camera may outlive static destruction (a type's prototype in the
// component registry goes at exit), and its destructor still takes itself off this list.
std::vector<Camera*>& Registry() {
  static auto* cameras = new std::vector<Camera*>;
  return *cameras;
}
}  // namespace

Camera::Camera() { Registry().push_back(this); }
Camera::~Camera() { std::erase(Registry(), this); }

const std::vector<Camera*>& Camera::allCameras() { return Registry(); }

Camera* Camera::main() {
  // The list also holds cameras that have no game object, such as a registry prototype, so the
  // object is checked before its tag is read.
  for (Camera* c : Registry())
    if (c->gameObject() && !c->isDestroyed() && c->isActiveAndEnabled() &&
        c->gameObject()->CompareTag("MainCamera"))
      return c;
  return nullptr;
}

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

float Camera::pixelsPerUnit() const {
  return orthographicSize_ > 0 ? pixelHeight() / (2 * orthographicSize_) : 0.0f;
}

Affine Camera::cameraToWorld() const {
  return Affine::TRS(transform()->position(), transform()->rotation(), Vec3::One());
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  // With size 5 and aspect 2, viewport (1, 0.5) becomes local (10, 0): the right edge, level with
  // the camera.
  const float halfH = orthographicSize_, halfW = orthographicSize_ * aspect();
  Vec3 local{(v.x * 2 - 1) * halfW, (v.y * 2 - 1) * halfH, v.z};
  return cameraToWorld().Point(local);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 local = worldToCamera().Point(world);
  const float halfH = orthographicSize_, halfW = orthographicSize_ * aspect();
  // Without an extent the divisions below have no meaning, so the point is put at the viewport's
  // centre.
  if (halfH <= 0 || halfW <= 0) return {0.5f, 0.5f, local.z};
  return {local.x / halfW * 0.5f + 0.5f, local.y / halfH * 0.5f + 0.5f, local.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
  Rect r = pixelRect();
  if (r.width <= 0 || r.height <= 0) return {0, 0, s.z};
  return {(s.x - r.x) / r.width, (s.y - r.y) / r.height, s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Vec3 Camera::WorldToScreenPoint(Vec3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }

}  // namespace tw

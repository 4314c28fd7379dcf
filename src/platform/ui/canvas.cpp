/*
 * Fits the outermost enabled canvas to its camera, then walks the object tree to draw its
 * graphics. Draw fits again before walking, so camera changes made since the last late update
 * still count. A nested canvas skips fitting, and its graphics are handed the canvas that started
 * the walk.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"

namespace tw {

void Canvas::Awake() {
  Drawable::Awake();
  if (!rectTransform())
    log::Error("canvas '{}' needs a rect transform: create its object as a UI object",
               gameObject()->Path());
  // Whatever a canvas shows can be touched: make sure touches reach it.
  EventSystem::Of(engine());
}

RectTransform* Canvas::rectTransform() const { return gameObject()->rectTransform(); }

void Canvas::SetReferenceResolution(Vec2 r) {
  // Written as a negated test so NaN is refused too; the height is later a divisor.
  if (!(r.x > 0 && r.y > 0)) {
    log::Error("canvas '{}': reference resolution must be positive", gameObject()->Path());
    return;
  }
  reference_ = r;
}

Camera* Canvas::worldCamera() const { return camera_.get(); }
void Canvas::SetWorldCamera(Camera* camera) { camera_ = camera; }

Camera* Canvas::drawingCamera() const {
  if (Camera* c = camera_.get()) return c;
  return Camera::main();
}

// The search starts at the parent and passes over disabled canvases, so a canvas with only those
// above it counts as a root.
bool Canvas::isRootCanvas() const {
  for (GameObject* p = gameObject()->parent(); p; p = p->parent())
    if (Canvas* c = p->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return false;
  return true;
}

// No early exit: each enabled canvas found higher up replaces the last, leaving the outermost, or
// this one if none is above.
Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (GameObject* p = gameObject()->parent(); p; p = p->parent())
    if (Canvas* c = p->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) root = c;
  return root;
}

float Canvas::scaleFactor() const {
  const Camera* cam = drawingCamera();
  const float unitsPerCanvasUnit = std::abs(transform()->lossyScale().y);
  // With no camera the screen height stands for the reference height: 2400 pixels over 1920 units
  // gives 1.25.
  if (!cam) return Screen::height() / reference_.y;
  return cam->pixelsPerUnit() * unitsPerCanvasUnit;
}

void Canvas::Fit() {
  if (mode_ != RenderMode::CameraFit || !isRootCanvas()) return;
  RectTransform* rt = rectTransform();
  const Camera* cam = drawingCamera();
  if (!rt || !cam || cam->orthographicSize() <= 0) return;
  // Only the reference height sets the scale; the width follows the camera's aspect. Orthographic
  // size 6 with height 1200 gives 0.01, and aspect 0.5 makes the rectangle 600 by 1200.
  const float unitsPerCanvasUnit = 2 * cam->orthographicSize() / reference_.y;
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta({reference_.y * cam->aspect(), reference_.y});
  rt->SetPosition(cam->transform()->position() + cam->forward() * planeDistance_);
  rt->SetRotation(cam->transform()->rotation());
  rt->SetLocalScale({unitsPerCanvasUnit, unitsPerCanvasUnit, unitsPerCanvasUnit});
}

// An assigned camera is matched by identity and the layer is ignored; otherwise any camera that
// sees the layer qualifies, not just the main one.
bool Canvas::VisibleTo(const Camera& camera) const {
  if (Camera* c = camera_.get()) return c == &camera;
  return camera.Sees(gameObject()->layer());
}

void Canvas::Draw(DrawContext& context) {
  Fit();
  DrawObject(*gameObject(), context);
}

void Canvas::DrawObject(GameObject& object, DrawContext& context) {
  for (auto& c : object.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && !g->isDestroyed() && g->enabled())
      DrawWithMask(context, g->maskInteraction(), [&] { g->Draw(context, *this); });
  for (GameObject* child : object.children()) {
    // Checking the child's own flag is enough, since the walk never descends into an inactive
    // parent.
    if (!child->activeSelf() || child->isDestroyed()) continue;
    // A canvas switched off hides its whole tree, inside another canvas too.
    if (const Canvas* nested = child->GetComponent<Canvas>(); nested && !nested->enabled()) continue;
    DrawObject(*child, context);
  }
}

}  // namespace tw

#include "platform/ui/ui_raycaster.h"

#include <algorithm>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace tw {

namespace {

// The topmost raycast target under `world` in this subtree. A canvas draws parents before
// children and siblings in order (nested canvases included), so the walk goes the other
// way: children from the last sibling to the first, then the object itself.
GameObject* HitInSubtree(GameObject* o, Vec3 world) {
  if (!o->activeInHierarchy()) return nullptr;
  // What a canvas switched off does not draw cannot be touched either.
  if (const Canvas* c = o->GetComponent<Canvas>(); c && !c->enabled()) return nullptr;
  const auto& children = o->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (GameObject* hit = HitInSubtree(*it, world)) return hit;
  for (Graphic* g : o->GetComponents<Graphic>()) {
    if (!g->isActiveAndEnabled() || !g->raycastTarget()) continue;
    RectTransform* rt = o->rectTransform();
    if (!rt) continue;
    const Vec3 local = rt->InverseTransformPoint(world);
    if (!rt->rect().Contains(local.xy())) continue;
    if (!CanvasGroup::BlocksRaycastsAt(*o)) continue;
    return o;
  }
  return nullptr;
}

}  // namespace

GameObject* UiRaycast(Engine& engine, Vec2 screen) {
  struct Entry {
    Canvas* canvas;
    Camera* camera;
    DrawOrderKey key;
  };
  std::vector<Entry> canvases;
  for (Canvas* c : engine.FindObjectsOfType<Canvas>()) {
    if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    Camera* cam = c->drawingCamera();
    if (!cam || !cam->isActiveAndEnabled()) continue;
    canvases.push_back({c, cam, c->SortKey(cam)});
  }
  // What is drawn last is what a finger touches first: the later camera, then the later
  // draw order within a camera.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Entry& a, const Entry& b) {
    if (a.camera->depth() != b.camera->depth()) return a.camera->depth() > b.camera->depth();
    return DrawsBefore(b.key, a.key);
  });
  for (const Entry& e : canvases) {
    const Vec3 world = e.camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    if (GameObject* hit = HitInSubtree(e.canvas->gameObject(), world)) return hit;
  }
  return nullptr;
}

std::optional<Vec2> ScreenCentreOf(const GameObject& object) {
  RectTransform* rt = object.rectTransform();
  if (!rt) return std::nullopt;
  // The outermost canvas draws the whole tree, nested canvases included.
  Canvas* root = nullptr;
  for (const GameObject* o = &object; o; o = o->parent())
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) root = c;
  Camera* cam = root ? root->drawingCamera() : nullptr;
  if (!cam) return std::nullopt;
  return cam->WorldToScreenPoint(rt->TransformPoint(Vec3{rt->rect().center(), 0})).xy();
}

}  // namespace tw

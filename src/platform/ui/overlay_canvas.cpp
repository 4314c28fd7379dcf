#include "platform/ui/overlay_canvas.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

namespace tw {

OverlayCanvas CreateOverlayCanvas(Engine& engine, GameObject* parent, std::string name, int sortingOrder) {
  GameObject* holder = engine.CreateObject(std::move(name), parent);
  // The camera sees no layer: it draws the one canvas bound to it and nothing else, so the
  // game's objects are not drawn a second time over the overlay.
  GameObject* eye = engine.CreateObject("Overlay Camera", holder);
  eye->transform()->SetLocalPosition({0, 0, -10});
  auto* camera = eye->AddComponent<Camera>();
  camera->SetOrthographicSize(5);
  camera->SetDepth(kOverlayCameraDepth + static_cast<float>(sortingOrder) / 100000.0f);
  camera->SetClearFlags(Camera::ClearFlags::Nothing);
  camera->SetCullingMask(0);

  GameObject* root = engine.CreateObject("Canvas", holder, true);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->SetWorldCamera(camera);
  canvas->SetSortingOrder(sortingOrder);
  canvas->Fit();
  return {holder, canvas};
}

}  // namespace tw

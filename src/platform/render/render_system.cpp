/*
 * Draws a scene through whichever device is set. RenderFrame opens a device frame on the current
 * view, then takes the cameras in depth order; for each it fills the background if asked, collects
 * the mask rectangles and draws the sorted drawables. RenderSceneToPng runs the same path once on
 * a temporary surface device, so it swaps both the global Screen state and the system's device and
 * puts them back.
 */
#include "platform/render/render_system.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/drawable.h"
#include "platform/render/sdl_render_device.h"
#include "platform/render/sprite_mask.h"

namespace tw {

RenderSystem& RenderSystem::Of(Engine& engine) {
  if (auto* s = engine.GetSystem<RenderSystem>()) return *s;
  return *engine.AddSystem(std::make_unique<RenderSystem>());
}

std::vector<Camera*> RenderSystem::CamerasInDrawOrder(Engine& engine) const {
  std::vector<Camera*> out;
  // allCameras() is not tied to one engine, so cameras of other engines are filtered out here.
  for (Camera* c : Camera::allCameras())
    if (c->gameObject() && &c->engine() == &engine && !c->isDestroyed() && c->isActiveAndEnabled())
      out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    if (a->depth() != b->depth()) return a->depth() < b->depth();
    return a->instanceId() < b->instanceId();
  });
  return out;
}

std::vector<Drawable*> RenderSystem::VisibleDrawables(Engine& engine, const Camera& camera) const {
  struct Entry {
    // Worked out once per drawable, so the sort compares stored keys instead of calling SortKey
    // for each comparison.
    DrawOrderKey key;
    Drawable* drawable;
  };
  std::vector<Entry> entries;
  const Vec3 eye = camera.transform()->position(), forward = camera.forward();
  for (Component* c : engine.allComponents()) {
    auto* d = ComponentCast<Drawable>(c);
    if (!d || d->isDestroyed() || !d->isActiveAndEnabled() || d->drawnByAncestor() ||
        !d->VisibleTo(camera))
      continue;
    entries.push_back({d->SortKey(eye, forward), d});
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return DrawsBefore(a.key, b.key); });
  std::vector<Drawable*> out;
  out.reserve(entries.size());
  for (auto& e : entries) out.push_back(e.drawable);
  return out;
}

void RenderSystem::RenderFrame(Engine& engine) {
  RenderDevice& dev = *device_;
  dev.BeginFrame(Screen::viewRect());
  std::vector<SpriteMask*> masks = engine.FindObjectsOfType<SpriteMask>();
  for (Camera* camera : CamerasInDrawOrder(engine)) {
    DrawContext context(dev, *camera);
    // Without SolidColor the area keeps what earlier cameras drew, or the black from BeginFrame.
    if (camera->clearFlags() == Camera::ClearFlags::SolidColor)
      dev.FillRect(context.cameraRect(), camera->backgroundColor());
    std::vector<PixelRect> maskRects;
    for (SpriteMask* m : masks)
      if (m->isActiveAndEnabled() && camera->Sees(m->gameObject()->layer()))
        for (const PixelRect& piece : m->PixelPieces(context)) maskRects.push_back(piece);
    context.SetMasks(std::move(maskRects));
    for (Drawable* d : VisibleDrawables(engine, *camera)) d->Draw(context);
  }
  dev.EndFrame();
}

bool RenderSceneToPng(Engine& engine, int width, int height, const std::string& path,
                      std::string* error) {
  std::string why;
  auto device = CreateSurfaceRenderDevice(width, height, &why);
  if (!device) {
    if (error) *error = why;
    return false;
  }
  const Screen::State oldScreen = Screen::Save();
  RenderSystem& system = RenderSystem::Of(engine);
  RenderDevice* oldDevice = &system.device();
  // RenderFrame hands Screen::viewRect() to BeginFrame, so the size must be set before it runs.
  Screen::SetSize(width, height);
  system.SetDevice(device.get());
  system.RenderFrame(engine);
  // The surface device dies when this function returns, so the system must let go of it first.
  // oldDevice may be the built-in null device, which SetDevice takes like any other.
  system.SetDevice(oldDevice);
  const bool ok = device->SavePng(path, error);
  Screen::Restore(oldScreen);
  return ok;
}

}  // namespace tw

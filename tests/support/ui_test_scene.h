#pragma once
// A small UI world for tests: a main camera, a fitted canvas, scripted fingers through the
// real Input, and boxes with images placed in canvas units from the canvas centre.
#include <string>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_raycaster.h"

namespace tw {

class UiTestScene {
 public:
  explicit UiTestScene(int width = 1080, int height = 1920) : saved_(Screen::Save()) {
    Screen::SetSize(width, height);
    GameObject* camObject = engine.CreateObject("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->transform()->SetPosition({0, 0, -10});
    camera = camObject->AddComponent<Camera>();
    camera->SetOrthographicSize(5);
    canvasRoot_ = AddCanvas(0);
  }
  ~UiTestScene() { Screen::Restore(saved_); }
  UiTestScene(const UiTestScene&) = delete;
  UiTestScene& operator=(const UiTestScene&) = delete;

  GameObject* root() const { return canvasRoot_; }
  /// Another root canvas on the same camera; a higher order draws on top.
  GameObject* AddCanvas(int sortingOrder) {
    GameObject* o = engine.CreateObject("Canvas" + std::to_string(sortingOrder), nullptr, true);
    auto* canvas = o->AddComponent<Canvas>();
    canvas->SetWorldCamera(camera);
    canvas->SetSortingOrder(sortingOrder);
    canvas->Fit();
    return o;
  }
  /// A box with an image, centred `centre` canvas units from its parent's centre.
  GameObject* Box(const std::string& name, GameObject* parent, Vec2 centre, Vec2 size,
                  bool raycastTarget = true) {
    GameObject* o = engine.CreateObject(name, parent, true);
    RectTransform* rt = o->rectTransform();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    o->AddComponent<Image>()->SetRaycastTarget(raycastTarget);
    return o;
  }
  /// The centre of an object's rect in screen pixels, where a finger presses it.
  Vec2 ScreenOf(GameObject* o) const { return ScreenCentreOf(*o).value(); }
  float scaleFactor() const { return canvasRoot_->GetComponent<Canvas>()->scaleFactor(); }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 60);
  }
  /// Plays every queued gesture, then one frame more.
  void RunUntilIdle() {
    while (!fingers.idle()) Run(1);
    Run(1);
  }

 private:
  Screen::State saved_;

 public:
  Engine engine;
  EventSystem& events = EventSystem::Of(engine);
  ScriptedInput fingers{Input::Of(engine)};
  Camera* camera = nullptr;

 private:
  GameObject* canvasRoot_ = nullptr;
};

}  // namespace tw

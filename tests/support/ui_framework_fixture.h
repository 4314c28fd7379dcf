#pragma once
// A game scene in miniature for the screen and popup framework: views on objects of their
// own, the two managers, and a record of every show and hide the framework reports.
#include <string>
#include <vector>

#include "game_core/ui_hooks.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "screens/popup_manager.h"
#include "screens/screen_manager.h"

namespace tw::test {

/// A screen that counts what its manager calls; the order list is shared by a test's views.
struct CountingScreen : ScreenBase {
  std::vector<std::string>* order = nullptr;
  int inits = 0, releases = 0, backs = 0;
  bool hasBack = false;
  void OnInit() override {
    ++inits;
    if (order) order->push_back("init " + GetName());
  }
  void OnRelease() override { ++releases; }
  bool OnBackKey() override {
    if (hasBack) ++backs;
    return hasBack;
  }
};

struct CountingPopup : PopupBase {
  std::vector<std::string>* order = nullptr;
  int inits = 0, shows = 0, starts = 0;
  void OnInit() override {
    ++inits;
    if (order) order->push_back("init " + GetName());
  }
  void OnShow() override {
    PopupBase::OnShow();
    ++shows;
  }
  void OnHide() override {
    PopupBase::OnHide();
    if (order) order->push_back("hide " + GetName());
  }
  void OnStart() override { ++starts; }
};

class FrameworkScene {
 public:
  FrameworkScene() {
    UiHooks::Of(engine).AddViewListener([this](const ViewChange& c) {
      events.push_back(std::string(ViewKindName(c.kind)) + " " + std::string(c.name) + (c.shown ? " shown" : " hidden"));
    });
  }

  /// A view of type V on a new object (a UI object, so a popup can have a panel).
  template <class V>
  V* Add(const std::string& name, bool active = true) {
    GameObject* o = engine.CreateObject(name, nullptr, true);
    o->SetActive(active);
    V* v = o->template AddComponent<V>();
    v->order = &order;
    return v;
  }
  /// The managers start with the next frame, as in a scene.
  ScreenManager* Screens(std::vector<Ref<ScreenBase>> list) {
    screens = engine.CreateObject("ScreenManager")->AddComponent<ScreenManager>();
    screens->arrScreens = std::move(list);
    return screens;
  }
  PopupManager* Popups(std::vector<Ref<PopupBase>> list) {
    popups = engine.CreateObject("PopupManager")->AddComponent<PopupManager>();
    popups->arrPopups = std::move(list);
    return popups;
  }
  void Run(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 60);
  }
  void RunSeconds(float seconds) { Run(static_cast<int>(seconds * 60 + 0.5f)); }
  /// The back key pressed for one frame.
  void PressBack() {
    Input::Of(engine).KeyEvent(Key::Escape, true);
    Run();
    Input::Of(engine).KeyEvent(Key::Escape, false);
    Run();
  }

  Engine engine;
  ScreenManager* screens = nullptr;
  PopupManager* popups = nullptr;
  std::vector<std::string> events;
  std::vector<std::string> order;
};

}  // namespace tw::test

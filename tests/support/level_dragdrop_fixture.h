#pragma once
// The level road with the real drag-and-drop levels: the services and in-game screen of
// LevelWorld, the shipped level catalogue and templates, a main camera and the level canvas
// at 1080 x 1920 (or a smaller view), the sound service, the text table, and scripted
// fingers through the real Input, EventSystem and physics triggers.
#include <algorithm>
#include <string>
#include <vector>

#include "app/game_components.h"
#include "game_core/ui_hooks.h"
#include "support/level_fixture.h"
#include "localisation/localisation_system.h"
#include "platform/content/content_path.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_raycaster.h"
#include "sound/audio_manager.h"

namespace tw::test {

class DragDropWorld {
 public:
  /// `screen` is the game view in pixels: a window smaller than the reference screen makes
  /// the canvas scale differ from 1, as on most desktops.
  explicit DragDropWorld(CountryCode language = CountryCode::EN, Vec2 screen = {1080, 1920})
      : saved_(Screen::Save()), library_(ContentRoot(), registry_) {
    Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    RegisterPlatformComponents(registry_);
    app::RegisterGameComponents(registry_);
    world.mainLevels.clear();  // the shipped catalogue replaces the fixture's tiny levels
    world.prefs().SetInt(std::string(LocalisationSystem::kCurrentLanguageKey), static_cast<int>(language));
    world.Boot();
    Engine& e = engine();
    e.BeginBatch();
    GameObject* camObject = e.CreateObject("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->transform()->SetPosition({0, 0, -10});
    camera = camObject->AddComponent<Camera>();
    camera->SetOrthographicSize(5);
    GameObject* canvasObject = e.CreateObject("LevelCanvas", nullptr, true);
    canvas = canvasObject->AddComponent<Canvas>();
    canvas->SetWorldCamera(camera);
    GameObject* catalogueObject = library_.Load("templates/level_catalogue.json").Instantiate(e);
    world.levels->levelConfig = catalogueObject->GetComponent<LevelConfig>();
    world.levels->tfUiGame = canvasObject->transform();
    world.levels->canvas = canvas;
    world.levels->uiCam = camera;
    library_.Load("templates/audio_manager.json").Instantiate(e);
    world.run.manager->gameObject()->AddComponent<LocalisationSystem>()->SetPrefs(&world.prefs());
    e.EndBatch();
    canvas->Fit();
    UiHooks::Of(e).AddSoundListener([this](const SoundChange& c) {
      if (!c.music) sounds.emplace_back(c.type);
    });
    LevelManager::onLevelChange = [this](const LevelChange& c) { changes.emplace_back(c.action); };
    world.Frame();
  }
  ~DragDropWorld() {
    LevelManager::onLevelChange = nullptr;
    Screen::Restore(saved_);
  }
  DragDropWorld(const DragDropWorld&) = delete;
  DragDropWorld& operator=(const DragDropWorld&) = delete;

  Engine& engine() { return world.run.engine; }
  /// Plays main level `n` from the in-game screen and waits out the cover.
  GameObject* Play(int n) {
    world.Play(n);
    LevelItem* item = world.levels->levelItem.get();
    return item ? item->gameObject() : nullptr;
  }
  /// The live level's object of that name (a direct child of the level root).
  GameObject* Object(const std::string& name) const {
    LevelItem* item = world.levels->levelItem.get();
    Transform* t = item ? item->transform()->Find(name) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  template <class T>
  T* Get(const std::string& name) const {
    GameObject* o = Object(name);
    return o ? o->GetComponent<T>() : nullptr;
  }
  Vec2 ScreenOf(const GameObject* o) const { return ScreenCentreOf(*o).value(); }
  /// A finger drags from `from`'s centre to `to` screen point and lifts; returns at the lift.
  void Drag(GameObject* from, Vec2 to, float seconds = 0.5f) {
    fingers.Drag(ScreenOf(from), to, seconds);
    while (!fingers.idle()) world.Frame();
  }
  /// A finger goes down on `from`'s centre, glides through each screen point in turn (a few
  /// frames to each) and lifts on the last; returns at the lift.
  void DragThrough(GameObject* from, const std::vector<Vec2>& points, int framesEach = 8) {
    Vec2 at = ScreenOf(from);
    fingers.Down(0, at);
    for (const Vec2& to : points) {
      for (int i = 1; i <= framesEach; ++i) fingers.Move(0, at + (to - at) * (static_cast<float>(i) / framesEach));
      at = to;
    }
    fingers.Up(0, at);
    while (!fingers.idle()) world.Frame();
  }
  bool Won() const { return std::count(changes.begin(), changes.end(), std::string("win")) == 1; }
  bool Played(const std::string& sound) const {
    return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
  }

 private:
  Screen::State saved_;
  ComponentRegistry registry_;
  TemplateLibrary library_;

 public:
  LevelWorld world;
  EventSystem& events = EventSystem::Of(engine());
  ScriptedInput fingers{Input::Of(engine())};
  Camera* camera = nullptr;
  Canvas* canvas = nullptr;
  std::vector<std::string> sounds;
  std::vector<std::string> changes;
};

}  // namespace tw::test

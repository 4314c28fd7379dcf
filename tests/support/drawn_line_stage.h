#pragma once
// The stage the drawn-line tests play on: a portrait screen, a main camera at the origin with
// half-height 5, and a level object carrying the line drawer and its input handler.
#include <functional>
#include <string>
#include <vector>

#include "game_core/input_manager.h"
#include "levels/level_registry.h"
#include "levels/save/draw_physic_input.h"
#include "levels/save/line_physic.h"
#include "platform/content/component_registry.h"
#include "platform/content/content_path.h"
#include "platform/content/template_library.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/platform_setup.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace tw::test {

/// World point to the portrait screen's pixels (y up, as touches report them) for that camera.
inline Vec2 Px(Vec2 w) { return {540 + 192 * w.x, 960 + 192 * w.y}; }

/// Builds the camera and, on a new "Level" object, the level `L` with a `DrawPhysicLine`
/// placing lines from `lineTemplate` and the input handler `Input` wired to both.
template <class L, class Input>
struct DrawnLineStage {
  L* level = nullptr;
  DrawPhysicLine* draw = nullptr;
  Input* input = nullptr;
  GameObject* root = nullptr;

  void Build(Engine& engine, TemplateLibrary& library, const std::string& lineTemplate) {
    Screen::SetSize(1080, 1920);
    GameObject* camObj = engine.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition({0, 0, -10});
    camObj->AddComponent<Camera>()->SetOrthographicSize(5);
    root = engine.CreateObject("Level");
    level = root->AddComponent<L>();
    draw = root->AddComponent<DrawPhysicLine>();
    draw->lineTf = Ref<Transform>(engine.CreateObject("Lines", root)->transform());
    draw->linePhysicPf = library.Load(lineTemplate);
    input = root->AddComponent<Input>();
    input->SetDraw(Ref<DrawPhysicLine>(draw));
    root->AddComponent<InputManager>()->SetHandle(Ref<InputHandler>(input));
    level->SetInputHandler(Ref<InputHandler>(input));
  }
};

/// The game's component types on the real content, an engine to play them in, and a finger.
struct DrawnLineWorld {
  DrawnLineWorld() : library(ContentRoot(), registry) {
    RegisterPlatformComponents(registry);
    RegisterLevelFamilies(registry);
  }
  /// The finger goes down at the first point, visits the others one frame each (`afterMove`
  /// runs after each of those frames), and lifts at the last: a single point is a tap.
  void Stroke(const std::vector<Vec2>& world, const std::function<void()>& afterMove = {}) {
    Input& in = Input::Of(engine);
    in.FingerDown(0, Px(world.front()));
    engine.Frame(kFrame);
    for (std::size_t i = 1; i < world.size(); ++i) {
      in.FingerMove(0, Px(world[i]));
      engine.Frame(kFrame);
      if (afterMove) afterMove();
    }
    in.FingerUp(0, Px(world.back()));
    engine.Frame(kFrame);
  }
  /// Every line the drawer has placed, inactive ones too.
  static std::vector<LinePhysic*> Lines(const DrawPhysicLine* draw) {
    return draw->lineTf->gameObject()->GetComponentsInChildren<LinePhysic>(true);
  }

  static constexpr float kFrame = 1.0f / 60;
  ComponentRegistry registry;
  TemplateLibrary library;
  Engine engine;
};

}  // namespace tw::test

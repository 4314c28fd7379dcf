#pragma once
// The stage the drawn-line tests play on: a portrait screen, a main camera at the origin with
// half-height 5, and a level object carrying the line drawer and its input handler.
#include <string>

#include "game_core/input_manager.h"
#include "levels/save/draw_physic_input.h"
#include "platform/content/template_library.h"
#include "platform/core/engine.h"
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

}  // namespace tw::test

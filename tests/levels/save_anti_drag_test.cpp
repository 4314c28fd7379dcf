// The anti-drag input through the real touch path: no stroke starts on or crosses a no-draw
// area or the ground, and a finger on a bomb starts the level and sets it off.
#include <gtest/gtest.h>

#include <vector>

#include "game_core/input_manager.h"
#include "levels/level_registry.h"
#include "levels/save/draw_physic_input.h"
#include "levels/save/hazards.h"
#include "levels/save/level_20.h"
#include "levels/save/line_physic.h"
#include "platform/content/component_registry.h"
#include "platform/content/content_path.h"
#include "platform/content/template_library.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/primitive_colliders2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/platform_setup.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace tw {
namespace {

// World point to the portrait screen's pixels (y up, as touches report them) for a camera at
// the origin with half-height 5.
Vec2 Px(Vec2 w) { return {540 + 192 * w.x, 960 + 192 * w.y}; }

class AntiDragTest : public ::testing::Test {
 protected:
  AntiDragTest() : library(ContentRoot(), registry) {
    RegisterPlatformComponents(registry);
    RegisterLevelFamilies(registry);
  }
  void SetUp() override {
    Screen::SetSize(1080, 1920);
    GameObject* camObj = engine.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition({0, 0, -10});
    camObj->AddComponent<Camera>()->SetOrthographicSize(5);
    GameObject* root = engine.CreateObject("Level");
    level = root->AddComponent<Level_20>();
    draw = root->AddComponent<DrawPhysicLine>();
    draw->lineTf = Ref<Transform>(engine.CreateObject("Lines", root)->transform());
    draw->linePhysicPf = library.Load("templates/parts/line_physic.json");
    input = root->AddComponent<DrawPhysicInputAntiDrag>();
    input->SetDraw(Ref<DrawPhysicLine>(draw));
    root->AddComponent<InputManager>()->SetHandle(Ref<InputHandler>(input));
    level->SetInputHandler(Ref<InputHandler>(input));
    Block("NoDraw", DrawPhysicInputAntiDrag::antiDragTag, {1, 0});
    Block("Ground", DrawPhysicInputAntiDrag::groundTag, {0, -3});
    GameObject* bomb = engine.CreateObject("Bomb", root);
    bomb->transform()->SetPosition({-1.5f, 2, 0});
    bomb->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    bomb->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    boom = bomb->AddComponent<Boom>();
    level->dynamicObjectList.push_back({Ref<Component>(boom)});
    level->OnInit();
    engine.Frame(kFrame);
  }
  void Block(const char* name, const char* tag, Vec2 at) {
    GameObject* o = engine.CreateObject(name, level->gameObject());
    o->SetTag(tag);
    o->transform()->SetPosition({at, 0});
    o->AddComponent<BoxCollider2D>()->SetSize({0.5f, 2});
  }
  /// The finger goes down at the first point, visits the others one frame each, and lifts.
  void Stroke(const std::vector<Vec2>& world) {
    Input& in = Input::Of(engine);
    in.FingerDown(0, Px(world.front()));
    engine.Frame(kFrame);
    for (std::size_t i = 1; i < world.size(); ++i) {
      in.FingerMove(0, Px(world[i]));
      engine.Frame(kFrame);
      startedBeforeLift = startedBeforeLift || !input->isActive;
    }
    in.FingerUp(0, Px(world.back()));
    engine.Frame(kFrame);
  }
  std::vector<LinePhysic*> Lines() const { return draw->lineTf->gameObject()->GetComponentsInChildren<LinePhysic>(true); }

  static constexpr float kFrame = 1.0f / 60;
  ComponentRegistry registry;
  TemplateLibrary library;
  Engine engine;
  Level_20* level = nullptr;
  DrawPhysicLine* draw = nullptr;
  DrawPhysicInputAntiDrag* input = nullptr;
  Boom* boom = nullptr;
  bool startedBeforeLift = false;
};

TEST_F(AntiDragTest, AStrokeIntoANoDrawAreaEndsAtItsEdgeAndStartsTheLevelOnLift) {
  std::vector<Vec2> path;
  for (float x = -1; x <= 2.001f; x += 0.1f) path.push_back({x, 0});
  Stroke(path);
  const std::vector<LinePhysic*> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0]->IsDraw);
  ASSERT_GT(lines[0]->pointList.size(), 2u);
  EXPECT_LT(lines[0]->pointList.back().x, 0.75f) << "no point inside the area";
  EXPECT_GT(lines[0]->pointList.back().x, 0.6f) << "the stroke runs up to the area's edge";
  EXPECT_FALSE(startedBeforeLift) << "the level waits for the finger to lift";
  EXPECT_FALSE(input->isActive) << "the accepted stroke started the level";
  EXPECT_TRUE(boom->isActive);
}

TEST_F(AntiDragTest, NothingIsDrawnFromANoDrawAreaOrTheGround) {
  for (Vec2 start : {Vec2{1, 0}, Vec2{0, -3}}) {
    SCOPED_TRACE(start.y);
    Stroke({start, start + Vec2{-0.5f, 0.5f}, start + Vec2{-1, 1}});
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(input->isActive);
  }
}

TEST_F(AntiDragTest, AFingerOnABombStartsTheLevelAndSetsItOff) {
  Stroke({{-1.5f, 2}, {-1, 1}, {-0.5f, 0.5f}});
  EXPECT_TRUE(Lines().empty()) << "no stroke is drawn from a bomb";
  EXPECT_FALSE(input->isActive);
  EXPECT_FALSE(boom->gameObject()->activeSelf()) << "the bomb went off";
  EXPECT_FALSE(boom->isActive);
}

}  // namespace
}  // namespace tw

// The anti-drag input through the real touch path: no stroke starts on or crosses a no-draw
// area or the ground, and a finger on a bomb starts the level and sets it off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_core/input_manager.h"
#include "levels/save/draw_physic_input.h"
#include "levels/save/hazards.h"
#include "levels/save/level_20.h"
#include "levels/save/line_physic.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/primitive_colliders2d.h"
#include "platform/physics/rigidbody2d.h"
#include "support/drawn_line_stage.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace tw {
namespace {

using test::Px;

class AntiDragTest : public ::testing::Test, protected test::DrawnLineWorld {
 protected:
  void SetUp() override {
    test::DrawnLineStage<Level_20, DrawPhysicInputAntiDrag> stage;
    stage.Build(engine, library, "templates/parts/line_physic.json");
    level = stage.level;
    draw = stage.draw;
    input = stage.input;
    GameObject* root = stage.root;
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
  void Stroke(const std::vector<Vec2>& world) {
    DrawnLineWorld::Stroke(world, [this] { startedBeforeLift = startedBeforeLift || !input->isActive; });
  }
  std::vector<LinePhysic*> Lines() const { return DrawnLineWorld::Lines(draw); }

  Level_20* level = nullptr;
  DrawPhysicLine* draw = nullptr;
  DrawPhysicInputAntiDrag* input = nullptr;
  Boom* boom = nullptr;
  bool startedBeforeLift = false;
};

// A stroke that runs into an area ends at its last point before it: the line falls if that left
// it two points or more, and the level starts only when the finger lifts. Moving on past the
// area, even out of its far side, adds nothing more.
struct CutShortCase {
  const char* name;
  std::vector<Vec2> path;
  std::size_t points;  // what the line keeps; 0 when it is discarded
  Vec2 last;           // where a kept stroke ends
};

std::vector<Vec2> Straight(Vec2 from, Vec2 step, int count) {
  std::vector<Vec2> p;
  for (int i = 0; i < count; ++i) p.push_back(from + step * static_cast<float>(i));
  return p;
}

class AntiDragCutShort : public AntiDragTest, public ::testing::WithParamInterface<CutShortCase> {};

TEST_P(AntiDragCutShort, EndsAtTheEdgeAndStartsTheLevelOnLift) {
  const CutShortCase& c = GetParam();
  Stroke(c.path);
  const std::vector<LinePhysic*> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->pointList.size(), c.points);
  EXPECT_EQ(lines[0]->IsDraw, c.points > 0);
  if (c.points > 0) {
    EXPECT_NEAR(lines[0]->pointList.back().x, c.last.x, 1e-3f);
    EXPECT_NEAR(lines[0]->pointList.back().y, c.last.y, 1e-3f);
  }
  EXPECT_FALSE(startedBeforeLift) << "the level waits for the finger to lift";
  EXPECT_EQ(input->isActive, c.points == 0) << "only an accepted stroke starts the level";
  EXPECT_EQ(boom->isActive, c.points > 0);
}

// The no-draw area spans x 0.75..1.25, y -1..1; the ground block x -0.25..0.25, y -4..-2.
INSTANTIATE_TEST_SUITE_P(
    Strokes, AntiDragCutShort,
    ::testing::Values(
        CutShortCase{"AcrossANoDrawAreaAndOutOfItsFarSide", Straight({-1, 0}, {0.1f, 0}, 31), 18, {0.7f, 0}},
        CutShortCase{"DownIntoTheGround", Straight({0, -1.05f}, {0, -0.1f}, 20), 10, {0, -1.95f}},
        CutShortCase{"OnePointThenIntoTheArea", {{0.6f, 0.5f}, {1, 0.5f}, {1.1f, 0.5f}, {1.6f, 0.5f}}, 0, {}},
        CutShortCase{"TwoPointsThenIntoTheArea", {{0.5f, -0.5f}, {0.6f, -0.5f}, {1, -0.5f}}, 2, {0.6f, -0.5f}}),
    [](const ::testing::TestParamInfo<CutShortCase>& p) { return std::string(p.param.name); });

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

// A bomb drawn inside a no-draw area (the idol's mouth in a carved wall) is still the finger's to
// tap: the area keeps the pen out, not the finger, whichever of the two the query meets first.
class AntiDragBombInArea : public ::testing::TestWithParam<bool>, protected test::DrawnLineWorld {
 protected:
  void Area(GameObject* root) {
    GameObject* o = engine.CreateObject("NoDraw", root);
    o->SetTag(DrawPhysicInputAntiDrag::antiDragTag);
    o->transform()->SetPosition({1, 0.5f, 0});
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize({1, 2});
    box->SetTrigger(true);
  }
  Boom* Bomb(GameObject* root) {
    GameObject* o = engine.CreateObject("Bomb", root);
    o->transform()->SetPosition({1, 0.5f, 0});
    o->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    o->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    return o->AddComponent<Boom>();
  }
};

TEST_P(AntiDragBombInArea, TheTapStillSetsItOff) {
  test::DrawnLineStage<Level_20, DrawPhysicInputAntiDrag> stage;
  stage.Build(engine, library, "templates/parts/line_physic.json");
  Boom* bomb = nullptr;
  if (GetParam()) Area(stage.root);
  bomb = Bomb(stage.root);
  if (!GetParam()) Area(stage.root);
  stage.level->dynamicObjectList.push_back({Ref<Component>(bomb)});
  stage.level->OnInit();
  engine.Frame(kFrame);
  Stroke({{1, 0.5f}});
  EXPECT_FALSE(stage.input->isActive) << "the tap started the level";
  EXPECT_FALSE(bomb->gameObject()->activeSelf()) << "the bomb went off";
}

INSTANTIATE_TEST_SUITE_P(Save, AntiDragBombInArea, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "AreaMadeFirst" : "BombMadeFirst"; });

}  // namespace
}  // namespace tw

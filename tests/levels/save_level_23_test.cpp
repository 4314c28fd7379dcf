// Main level 23's root through the real touch path and the shipped weighted line: strokes that
// are discarded leave the pen on, the first accepted one takes it away, and the line that falls
// on the zombie flattens it.
#include <gtest/gtest.h>

#include <vector>

#include "game_core/input_manager.h"
#include "levels/save/cut_mesh.h"
#include "levels/save/draw_physic_input.h"
#include "levels/save/level_23.h"
#include "levels/save/line_physic.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/primitive_colliders2d.h"
#include "support/drawn_line_stage.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace tw {
namespace {

using test::Px;

// A stage with the shipped weighted line, a ground and a zombie is built, and strokes are then
// sent through the input to see which of them ends the drawing. The tap, the accepted stroke and
// the refused stroke come in that order, since each check depends on what the earlier strokes left
// behind.
class Level23Test : public ::testing::Test, protected test::DrawnLineWorld {
 protected:
  void SetUp() override {
    // The stage is local to SetUp, so the pointers the tests need are copied out of it into the
    // fixture.
    test::DrawnLineStage<Level_23, DrawPhysicInput> stage;
    stage.Build(engine, library, "templates/parts/line_physic_cutting.json");
    level = stage.level;
    draw = stage.draw;
    input = stage.input;
    GameObject* root = stage.root;
    GameObject* ground = engine.CreateObject("Ground", root);
    ground->transform()->SetPosition({0, -4, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({7, 2});
    GameObject* z = engine.CreateObject("Zombie", root);
    // The ground's top is at -4 + 1 = -3 and the box is 1.8 high, so the zombie's feet rest on it
    // and his head is at -1.2.
    z->transform()->SetPosition({0, -2.1f, 0});
    z->AddComponent<BoxCollider2D>()->SetSize({0.9f, 1.8f});
    zombie = z->AddComponent<CutMeshZombie>();
    level->OnInit();
    engine.Frame(kFrame);
  }
  std::vector<LinePhysic*> Lines() const { return DrawnLineWorld::Lines(draw); }

  Level_23* level = nullptr;
  DrawPhysicLine* draw = nullptr;
  DrawPhysicInput* input = nullptr;
  CutMeshZombie* zombie = nullptr;
};

TEST_F(Level23Test, OnlyTheFirstAcceptedStrokeTakesThePenAwayAndItFlattensTheZombie) {
  Stroke({{0, 1}});
  EXPECT_TRUE(input->isActive) << "a tap is discarded and the player may draw again";

  // A stroke 0.8 wide, centred above the zombie's 0.9 wide box, so it comes down on his head.
  Stroke({{-0.4f, 0}, {0, 0.05f}, {0.4f, 0}});
  EXPECT_FALSE(input->isActive) << "the accepted stroke ends the player's input at once";
  ASSERT_EQ(Lines().size(), 2u);
  EXPECT_TRUE(Lines()[1]->IsDraw);

  Stroke({{1.5f, 1}, {2, 1}});
  EXPECT_EQ(Lines().size(), 2u) << "no further stroke after the first accepted one";

  // Stops as soon as he is dead; 90 frames is the limit for the fall.
  for (int i = 0; i < 90 && !zombie->isDead; ++i) engine.Frame(kFrame);
  EXPECT_TRUE(zombie->isDead) << "the weighted line counts as a falling weight";
}

}  // namespace
}  // namespace tw

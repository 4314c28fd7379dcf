// The dispatcher hands each frame's first touch to the level's handler, one call at most.
#include <gtest/gtest.h>

#include <string>

#include "game_core/input_handler.h"
#include "game_core/input_manager.h"
#include "game_core/level_identify.h"
#include "game_core/level_item.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/primitive_colliders2d.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace tw {
namespace {

// Adds one letter per call, so a single string checks order and number of calls together. The
// using lines make the two base helpers callable from the tests.
struct Recorder : InputHandler {
  std::string calls;
  void OnSelect() override { calls += 'S'; }
  void OnDrag() override { calls += 'D'; }
  void OnRelease() override { calls += 'R'; }
  using InputHandler::PointQueryFirst;
  using InputHandler::PointerWorldPoint;
};

// An empty component that serves only as the type the point query looks for.
struct Marker : Component {};

// Builds a camera and one level with handler and dispatcher on the same root. The tests queue
// touches first and then run a frame, which is when the dispatcher passes them on.
class LevelInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(1080, 1920);
    GameObject* camObj = engine.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition({0, 0, -10});
    camObj->AddComponent<Camera>();
    GameObject* root = engine.CreateObject("Level");
    item = root->AddComponent<LevelItem>();
    handler = root->AddComponent<Recorder>();
    dispatcher = root->AddComponent<InputManager>();
    // The handler is set in two places: the dispatcher sends it the touches, and the item switches
    // its isActive.
    dispatcher->SetHandle(handler);
    item->SetInputHandler(handler);
    item->OnInit();
  }
  void Frame() { engine.Frame(1.0f / 60); }
  Input& input() { return Input::Of(engine); }

  Engine engine;
  LevelItem* item = nullptr;
  Recorder* handler = nullptr;
  InputManager* dispatcher = nullptr;
};

TEST_F(LevelInputTest, FirstTouchPhasesReachTheHandlerAndARestingFingerGivesNoDrag) {
  input().FingerDown(0, {100, 100});
  Frame();
  Frame();  // the finger rests: stationary
  Frame();
  input().FingerMove(0, {140, 100});
  Frame();
  Frame();
  input().FingerUp(0, {140, 100});
  Frame();
  // One letter per phase although six frames ran: the resting frames after the press and after the
  // move added nothing.
  EXPECT_EQ(handler->calls, "SDR");
}

// Finger 1 goes down, moves and lifts while finger 0 is held, and none of it is recorded. The
// cancel at the end is not a release either, so there is no R.
TEST_F(LevelInputTest, SecondFingerAndCanceledTouchNeverReachTheHandler) {
  input().FingerDown(0, {100, 100});
  Frame();
  input().FingerDown(1, {300, 300});
  Frame();
  input().FingerMove(1, {320, 300});
  input().FingerUp(1, {320, 300});
  Frame();
  Frame();
  input().FingerCancel(0);
  Frame();
  EXPECT_EQ(handler->calls, "S");
}

TEST_F(LevelInputTest, InactiveHandlerGetsNoCallsNotEvenTheRelease) {
  input().FingerDown(0, {100, 100});
  Frame();
  // Switched off in the middle of a touch, so the move and the lift that follow are both dropped
  // and only the earlier S remains.
  item->SetActiveInput(false);
  input().FingerMove(0, {150, 100});
  Frame();
  input().FingerUp(0, {150, 100});
  Frame();
  EXPECT_EQ(handler->calls, "S");
  item->SetActiveInput(true);
  EXPECT_TRUE(handler->isActive);
}

TEST_F(LevelInputTest, MousePathMovingWithoutAButtonDrags) {
  item->SetActiveInput(false);  // only the mouse path runs here
  input().MouseMove({200, 200});
  Frame();
  input().MouseMove({260, 200});
  Frame();
  // Called directly, and it reaches the handler even though isActive is false. The mouse moved
  // from 200 to 260 in the last frame, which gives the D; the second call finds no movement and
  // adds nothing.
  dispatcher->EditorHandleInput();
  Frame();  // nothing moved this frame
  dispatcher->EditorHandleInput();
  EXPECT_EQ(handler->calls, "D");
}

TEST_F(LevelInputTest, PointQueryFindsTheFirstHitCarryingTheWantedComponent) {
  // Both boxes lie at the origin, so the point hits both. The query must pass over the one without
  // a Marker.
  GameObject* plain = engine.CreateObject("Plain");
  plain->AddComponent<BoxCollider2D>()->SetSize({2, 2});
  GameObject* marked = engine.CreateObject("Marked");
  marked->AddComponent<BoxCollider2D>()->SetSize({2, 2});
  Marker* marker = marked->AddComponent<Marker>();
  Frame();
  input().FingerDown(0, {540, 960});  // the centre of the view: world (0, 0)
  Frame();
  EXPECT_EQ(handler->PointQueryFirst<Marker>(), marker);
  const Vec3 p = handler->PointerWorldPoint();
  EXPECT_NEAR(p.x, 0, 0.01f);
  EXPECT_NEAR(p.y, 0, 0.01f);
  // lastTouchPos is in world units: the touch was at 540 on the screen and reads as 0 here.
  EXPECT_NEAR(handler->lastTouchPos().x, 0, 0.01f);
}

TEST(LevelItemCheck, BaseAcceptsAnyLevelAndIdentifyOnlyItsOwn) {
  LevelItem item;
  EXPECT_TRUE(item.CheckLevel(GameMode::erase, 999));
  // Level and mode must both match; each of the two refusals below changes just one of them.
  LevelIdentify id;
  id.level = 4;
  id.gameMode = GameMode::save;
  EXPECT_TRUE(id.CheckLevel(GameMode::save, 4));
  EXPECT_FALSE(id.CheckLevel(GameMode::main, 4));
  EXPECT_FALSE(id.CheckLevel(GameMode::save, 5));
}

}  // namespace
}  // namespace tw

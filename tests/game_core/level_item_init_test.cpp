// A level's root item on creation: it binds its handler, shows its canvas through the UI
// camera and gives the in-game screen its background colour; each part is optional.
#include <gtest/gtest.h>

#include "game_core/input_handler.h"
#include "support/level_fixture.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

namespace tw {
namespace {

TEST(LevelItemInit, BindsItsPartsAndALevelWithoutThemTouchesNothing) {
  test::LevelWorld w;
  w.Boot();
  Engine& e = w.run.engine;
  Camera* uiCam = e.CreateObject("UiCamera")->AddComponent<Camera>();
  // Set before OnInit, which gives this camera to the level's canvas.
  w.levels->uiCam = uiCam;
  const Color sky{0.2f, 0.4f, 0.6f, 1};
  const Color paper{1, 1, 1, 1};
  // Starts as white, so a change to the level's colour shows: blue goes from 1 to 0.6.
  w.game->imgBg->SetColor(paper);

  GameObject* root = e.CreateObject("Level", nullptr, true);
  auto* item = root->AddComponent<LevelItem>();
  auto* handler = root->AddComponent<InputHandler>();
  // Switched off beforehand, so that finding it active later proves OnInit did it.
  handler->isActive = false;
  auto* canvas = e.CreateObject("Canvas", root, true)->AddComponent<Canvas>();
  auto* bg = e.CreateObject("Bg", root, true)->AddComponent<Image>();
  bg->SetColor(sky);
  item->SetInputHandler(handler);
  item->SetCanvas(canvas);
  item->SetImgBg(bg);
  item->OnInit();
  EXPECT_EQ(handler->level(), item);
  EXPECT_TRUE(handler->isActive) << "a level takes input from its start";
  EXPECT_EQ(canvas->worldCamera(), uiCam);
  EXPECT_EQ(w.game->imgBg->color().b, sky.b);
  item->SetActiveInput(false);
  EXPECT_FALSE(handler->isActive);

  // Back to white, with the first level's handler still off from the step above. If the bare level
  // touched either of them, the checks below would see it.
  w.game->imgBg->SetColor(paper);
  // Has no handler, canvas or background set, so both OnInit and SetActiveInput must cope with
  // nulls.
  auto* bare = e.CreateObject("Bare", nullptr, true)->AddComponent<LevelItem>();
  bare->OnInit();
  bare->SetActiveInput(true);
  EXPECT_EQ(w.game->imgBg->color().b, paper.b) << "no background image, no colour change";
  EXPECT_FALSE(handler->isActive) << "another level's handler is not this level's to switch";
}

}  // namespace
}  // namespace tw

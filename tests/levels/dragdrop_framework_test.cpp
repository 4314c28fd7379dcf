// The drag-and-drop framework on its own: how an item follows the finger, what a drop on a
// target forwards, the press-and-hold timer, and the load-time checks of an item's wiring.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/game_components.h"
#include "game_core/level_manager.h"
#include "levels/dragdrop/drag_and_drop_base.h"
#include "levels/dragdrop/drop_handle_base.h"
#include "levels/dragdrop/press_and_hold_base.h"
#include "platform/content/component_registry.h"
#include "platform/content/content_error.h"
#include "platform/content/template_library.h"
#include "platform/log/log.h"
#include "platform/platform_setup.h"
#include "platform/ui/canvas_group.h"
#include "support/temp_dir.h"
#include "support/ui_test_scene.h"

namespace tw {
namespace {

/// Counts the drops a target is told about.
struct CountingHandle : DropHandleBase {
  // Goes up only when OnDrop passes its check and forwards the event, so it tells a forwarded drop
  // from an ignored one.
  int checks = 0;
  void OnCheckCompletedHandle(PointerEventData&) override { ++checks; }
};

struct CountingHold : PressAndHoldBase {
  int fired = 0;
  // Replaces the reaction at the end of the wait with a counter, which also shows a hold that
  // fires more than once.
  void I_StartHoldTimer() override { ++fired; }
};

/// A UI scene whose LevelManager holds the scene's canvas, and one draggable item in it.
struct DragScene {
  // The size is that of the screen in pixels, so a test can pick one that gives the canvas a scale
  // factor other than 1.
  explicit DragScene(int width = 1080, int height = 1920) : ui(width, height) {
    levels = ui.engine.CreateObject("Services")->AddComponent<LevelManager>();
    // OnDrag needs this canvas to turn screen pixels into canvas units. Without it the item does
    // not move, which a test below checks by clearing the field.
    levels->canvas = ui.root()->GetComponent<Canvas>();
    target = ui.Box("Target", ui.root(), {0, 400}, {300, 300});
    handle = target->AddComponent<CountingHandle>();
    // Created after the target, so it lies on top where the two overlap and would catch the
    // pointer there unless its group lets raycasts through.
    GameObject* o = ui.Box("Item", ui.root(), {0, -400}, {200, 200});
    group = o->AddComponent<CanvasGroup>();
    item = o->AddComponent<DragAndDropBase>();
    // One frame lets the components start before a test touches them. The item has then noted its
    // home position, which cacheStartPos shows as y = -400.
    ui.Run(1);
  }
  Vec2 Anchored() const { return item->gameObject()->rectTransform()->anchoredPosition(); }

  UiTestScene ui;
  LevelManager* levels = nullptr;
  GameObject* target = nullptr;
  CountingHandle* handle = nullptr;
  CanvasGroup* group = nullptr;
  DragAndDropBase* item = nullptr;
};

TEST(DragAndDrop, AnItemFollowsTheFingerInCanvasUnitsUnlessLocked) {
  DragScene s(2160, 3840);  // two screen pixels per canvas unit
  ASSERT_FLOAT_EQ(s.levels->canvas->scaleFactor(), 2);
  EXPECT_EQ(s.item->cacheStartPos.y, -400);
  PointerEventData move;
  // The delta is in screen pixels and is divided by the scale factor of 2: {10, 6} moves the item
  // by {5, 3}, from {0, -400} to {5, -397}.
  move.delta = {10, 6};
  s.item->OnDrag(move);
  EXPECT_EQ(s.Anchored().x, 5);
  EXPECT_EQ(s.Anchored().y, -397);

  s.item->isCanDrag = false;
  s.item->OnDrag(move);
  EXPECT_EQ(s.Anchored().y, -397) << "a locked item stays put";
  s.item->OnEndDrag(move);
  EXPECT_EQ(s.Anchored().y, -397) << "and is not sent home either";

  // Unlocked again, so that the missing canvas is the only thing left that can stop the move.
  s.item->isCanDrag = true;
  s.levels->canvas = nullptr;
  log::Capture capture;
  s.item->OnDrag(move);
  EXPECT_EQ(s.Anchored().y, -397);
  EXPECT_TRUE(capture.Contains("no level canvas"));
}

TEST(DragAndDrop, TheItemLetsTheDropThroughWhileDraggedAndTheTargetOnlyForwardsIt) {
  DragScene s;
  // Both points are taken before the drag starts, because the item's own position changes with the
  // finger.
  const Vec2 from = s.ui.ScreenOf(s.item->gameObject());
  const Vec2 to = s.ui.ScreenOf(s.target);
  s.ui.fingers.Down(0, from);
  // Ten equal steps: the fraction i / 10 reaches 1 at the last one, so the finger ends exactly on
  // the target. The moves are only queued here and are played as the scene runs.
  for (int i = 1; i <= 10; ++i) s.ui.fingers.Move(0, from + (to - from) * (i / 10.0f));
  while (!s.ui.fingers.idle()) s.ui.Run(1);
  // The lift has not been queued yet, so this is the state in the middle of the drag, with the
  // item held over the target.
  EXPECT_TRUE(s.item->isDragging);
  EXPECT_FALSE(s.group->blocksRaycasts());
  EXPECT_EQ(s.ui.events.Raycast(to), s.target) << "the target lies beneath the item, and the pointer reaches it";

  s.ui.fingers.Up(0, to);
  s.ui.Run(2);
  // The handle hears of the drop once and isDone stays false, since forwarding is all the base
  // class does with it.
  EXPECT_EQ(s.handle->checks, 1);
  EXPECT_FALSE(s.handle->isDone) << "a drop decides nothing";
  EXPECT_FALSE(s.item->isDragging);
  EXPECT_TRUE(s.group->blocksRaycasts());
  EXPECT_EQ(s.Anchored().y, -400) << "the base item goes home at once";
  // Hitting the item at its starting point shows two things at once: it is back home, and it
  // blocks raycasts again.
  EXPECT_EQ(s.ui.events.Raycast(from), s.item->gameObject());
}

TEST(DragAndDrop, ADropWithoutADraggedItemIsLoggedAndIgnored) {
  DragScene s;
  // pointerDrag is not set at first, which is the case under test. Setting it below makes the same
  // event acceptable.
  PointerEventData drop;
  log::Capture capture;
  s.handle->OnDrop(drop);
  EXPECT_TRUE(capture.Contains("Can not HANDLE OnDrop"));
  EXPECT_EQ(s.handle->checks, 0);
  drop.pointerDrag = s.item->gameObject();
  s.handle->OnDrop(drop);
  EXPECT_EQ(s.handle->checks, 1);
}

// A press of 20 frames, a lift, and a second press that stays down.
void PressLiftPress(UiTestScene& ui, Vec2 at) {
  // These calls only queue the gesture. The table below allows 22 frames before the second press:
  // one for the first press, 20 idle and one for the lift.
  ui.fingers.Down(0, at);
  ui.fingers.Idle(20);
  ui.fingers.Up(0, at);
  ui.fingers.Down(0, at);
}

TEST(PressAndHold, FiresAfterItsTimeOnlyWhileTheFingerStaysOnIt) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, as the lambdas in the table capture nothing, and it lets
    // PressLiftPress stand in the same column.
    void (*play)(UiTestScene&, Vec2 at);
    int frames;  // run after the gesture was queued
    int fired;
  };
  // The cases run 2 frames past this and 2 short of it, so they pin the moment of firing without
  // depending on the exact frame.
  const int half = 30;  // frames of 0.5 s, the element's timeOffset
  static const Case cases[] = {
      {"held past the time", [](UiTestScene& ui, Vec2 at) { ui.fingers.Down(0, at); }, half + 2, 1},
      {"held just short of it", [](UiTestScene& ui, Vec2 at) { ui.fingers.Down(0, at); }, half - 2, 0},
      {"lifted early",
       [](UiTestScene& ui, Vec2 at) {
         ui.fingers.Down(0, at);
         ui.fingers.Idle(15);
         // About half the wait has passed at the lift. The case then runs well beyond 30 frames,
         // so a timer that was not cancelled would show.
         ui.fingers.Up(0, at);
       },
       half + 30, 0},
      {"slid off and held",
       [](UiTestScene& ui, Vec2 at) {
         ui.fingers.Down(0, at);
         ui.fingers.Idle(15);
         // The box is 300 high and centred on the press point, so it ends 150 units away and a
         // slide of 600 leaves it. The finger stays down, so only leaving the element can stop the
         // timer.
         ui.fingers.Move(0, at + Vec2{0, 600});
       },
       half + 30, 0},
      {"pressed again: the wait starts over", &PressLiftPress, 22 + half - 4, 0},
      {"pressed again and held", &PressLiftPress, 22 + half + 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene for each case, so that no finger or running timer carries over from the one
    // before.
    UiTestScene ui;
    GameObject* o = ui.Box("Hold", ui.root(), {0, 0}, {300, 300});
    auto* hold = o->AddComponent<CountingHold>();
    hold->timeOffset = 0.5f;
    ui.Run(1);
    c.play(ui, ui.ScreenOf(o));
    // For the repeated press this is 22 + 30 - 4 = 48 frames: more than 30 since the first press
    // but only 26 since the second, so firing would mean the wait was not restarted. With 54
    // frames the second press has lasted 32 and fires once.
    ui.Run(c.frames);
    EXPECT_EQ(hold->fired, c.fired);
  }
}

// An item must carry its own rect transform and canvas group, and a level-1 item its
// wrong mark: a template without them fails at load, naming the file, object and field.
TEST(DragAndDrop, AnItemMissingItsWiringFailsAtLoad) {
  ComponentRegistry registry;
  // Both sets are needed: the template mixes platform components such as Image and CanvasGroup
  // with game ones such as LevelItem.
  RegisterPlatformComponents(registry);
  app::RegisterGameComponents(registry);
  const std::string good = R"("rectTransform": {"ref": "L/Fish", "component": "RectTransform"},
      "canvasGroup": {"ref": "L/Fish", "component": "CanvasGroup"}, "wrongGO": {"ref": "L/Fish/Wrong"})";
  // item is the text of the draggable's own fields, and groupComponent is added to the object's
  // component list. An empty expected means that the load must succeed; otherwise it is a piece of
  // text the error has to contain.
  struct Case { const char* what; std::string item; std::string groupComponent; const char* expected; };
  const Case cases[] = {
      {"complete", good, R"(, {"type": "CanvasGroup"})", ""},
      {"no canvas group on the item", good, "", "has no CanvasGroup"},
      {"no wrong mark",
       R"("rectTransform": {"ref": "L/Fish", "component": "RectTransform"},
          "canvasGroup": {"ref": "L/Fish", "component": "CanvasGroup"})",
       R"(, {"type": "CanvasGroup"})", "wrongGO"},
      {"no canvas group named",
       R"("rectTransform": {"ref": "L/Fish", "component": "RectTransform"}, "wrongGO": {"ref": "L/Fish/Wrong"})",
       R"(, {"type": "CanvasGroup"})", "canvasGroup"},
  };
  // The case without a group component still names one in its fields, while the last case has the
  // component but does not name it. The two must fail with different messages.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "levels");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before the library reads it.
    std::ofstream(dir.path() / "levels/1.json")
        << R"({"name": "L", "rectTransform": {}, "components": [{"type": "LevelItem"}], "children": [
             {"name": "Fish", "rectTransform": {}, "components": [{"type": "Image"})" + c.groupComponent +
               R"(, {"type": "Level1ItemDragAndDrop", )" + c.item + R"(}],
              "children": [{"name": "Wrong", "rectTransform": {}, "active": false}]}]})";
    TemplateLibrary library(dir.path(), registry);
    // Stays empty when the load succeeds, so success and failure can both be judged after the try
    // block.
    std::string error;
    try {
      library.Load("levels/1.json");
    } catch (const ContentError& e) {
      error = e.what();
    }
    if (!*c.expected) {
      EXPECT_EQ(error, "");
      continue;
    }
    EXPECT_NE(error.find("levels/1.json"), std::string::npos) << error;
    // The path of the object, root first, tells the author of a template which item in the file to
    // correct.
    EXPECT_NE(error.find("L/Fish"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace tw

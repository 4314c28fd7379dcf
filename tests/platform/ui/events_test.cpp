// The UI event system: scripted fingers through the real Input, raycasts into real canvases.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "support/ui_test_scene.h"

namespace tw {
namespace {

using Lines = std::vector<std::string>;

// Writes every event it gets as "name.event" into a shared log. It takes no drag itself
// (no IDragHandler), so a slide over it stays a press.
struct Recorder : Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IBeginDragHandler,
                  IEndDragHandler,
                  IDropHandler {
  Recorder(Lines* lines, std::string recorderName) : log(lines), name(std::move(recorderName)) {}
  Lines* log;
  std::string name;
  void Note(const std::string& e) { log->push_back(name + "." + e); }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnBeginDrag(PointerEventData&) override { Note("begin"); }
  void OnEndDrag(PointerEventData&) override { Note("end"); }
  void OnDrop(PointerEventData& d) override {
    Note("drop(" + (d.pointerDrag ? d.pointerDrag->name() : std::string("nothing")) + ")");
  }
};

struct Draggable : Component, IDragHandler {
  void OnDrag(PointerEventData&) override {}
};

// A draggable item as the drag-and-drop levels build it: it follows the finger in canvas
// units and lets rays through to what lies beneath while it is carried.
struct Carried : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
  explicit Carried(bool letRaysThrough) : passRays(letRaysThrough) {}
  bool passRays;
  Vec2 firstDragPosition{}, firstDelta{}, deltaSum{};
  int drags = 0;
  void OnBeginDrag(PointerEventData&) override {
    if (passRays) gameObject()->GetComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  }
  void OnDrag(PointerEventData& d) override {
    if (drags++ == 0) {
      firstDragPosition = d.position;
      firstDelta = d.delta;
    }
    deltaSum += d.delta;
    RectTransform* rt = gameObject()->rectTransform();
    rt->SetAnchoredPosition(rt->anchoredPosition() + d.delta / scaleFactor);
  }
  void OnEndDrag(PointerEventData&) override {
    gameObject()->GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
  }
  float scaleFactor = 1;
};

class UiEvents : public ::testing::Test {
 protected:
  Recorder* Record(GameObject* o) { return o->AddComponent<Recorder>(&log, o->name()); }
  Lines Take() { return std::exchange(log, {}); }
  UiTestScene ui;
  Lines log;
};

TEST_F(UiEvents, ATapIsDownUpAndClickOnTheElementThenExit) {
  GameObject* a = ui.Box("a", ui.root(), {0, 0}, {200, 200});
  Record(a);
  ui.fingers.Tap(ui.ScreenOf(a));
  ui.RunUntilIdle();
  EXPECT_EQ(Take(), (Lines{"a.enter", "a.down", "a.up", "a.click", "a.exit"}));
}

TEST_F(UiEvents, ALiftOverAnotherElementIsNoClick) {
  GameObject* a = ui.Box("a", ui.root(), {-300, 0}, {200, 200});
  GameObject* b = ui.Box("b", ui.root(), {300, 0}, {200, 200});
  Record(a);
  Record(b);
  ui.fingers.Down(0, ui.ScreenOf(a));
  ui.fingers.Move(0, ui.ScreenOf(b));
  ui.fingers.Up(0, ui.ScreenOf(b));
  ui.RunUntilIdle();
  // Sliding off is an exit (a press-and-hold stops its timer there); no one gets a click.
  EXPECT_EQ(Take(), (Lines{"a.enter", "a.down", "a.exit", "b.enter", "a.up", "b.exit"}));
}

TEST_F(UiEvents, ADragPastTheThresholdCancelsTheClick) {
  GameObject* a = ui.Box("a", ui.root(), {0, 0}, {400, 400});
  Record(a);
  a->AddComponent<Draggable>();
  const Vec2 at = ui.ScreenOf(a);
  ui.fingers.Down(0, at);
  ui.fingers.Move(0, at + Vec2{ui.events.dragThreshold() * 0.5f, 0});  // a jitter: still a tap
  ui.fingers.Up(0, at + Vec2{ui.events.dragThreshold() * 0.5f, 0});
  ui.fingers.Drag(at, at + Vec2{60, 0}, 0.2f);
  ui.RunUntilIdle();
  EXPECT_EQ(Take(), (Lines{"a.enter", "a.down", "a.up", "a.click", "a.exit",  //
                           "a.enter", "a.down", "a.begin", "a.up", "a.drop(a)", "a.end", "a.exit"}));
}

TEST_F(UiEvents, TheTopmostElementTakesThePress) {
  GameObject* under = ui.Box("under", ui.root(), {0, 0}, {400, 400});
  GameObject* over = ui.Box("over", ui.root(), {0, 0}, {200, 200});
  GameObject* glass = ui.Box("glass", ui.root(), {0, 0}, {400, 400}, /*raycastTarget=*/false);
  // A second canvas drawn above the first covers one corner of it.
  GameObject* popup = ui.Box("popup", ui.AddCanvas(5), {150, 150}, {100, 100});
  for (GameObject* o : {under, over, glass, popup}) Record(o);
  const Vec2 centre = ui.ScreenOf(under);
  const float px = ui.scaleFactor();
  ui.fingers.Tap(centre);                          // over, not the glass on top of it
  ui.fingers.Tap(centre + Vec2{-150, 0} * px);     // only under is there
  ui.fingers.Tap(centre + Vec2{150, 150} * px);    // the popup canvas wins
  ui.RunUntilIdle();
  Lines clicks;
  for (const std::string& l : Take())
    if (l.ends_with(".click")) clicks.push_back(l);
  EXPECT_EQ(clicks, (Lines{"over.click", "under.click", "popup.click"}));
}

TEST_F(UiEvents, EventsBubbleToTheNearestAncestorThatHandlesThem) {
  GameObject* button = ui.Box("button", ui.root(), {0, 0}, {300, 120});
  GameObject* label = ui.Box("label", button, {0, 0}, {280, 100});
  Record(button);
  ui.fingers.Tap(ui.ScreenOf(label));
  ui.RunUntilIdle();
  EXPECT_EQ(Take(), (Lines{"button.enter", "button.down", "button.up", "button.click", "button.exit"}));
  EXPECT_FALSE(ui.events.IsPointerOverGameObject(0));
}

struct DropCase {
  bool passRays;
  Lines expected;
};
// The case's name in the test log, not its bytes.
void PrintTo(const DropCase& c, std::ostream* os) { *os << (c.passRays ? "rays pass" : "rays blocked"); }

class UiDrop : public UiEvents, public ::testing::WithParamInterface<DropCase> {};

TEST_P(UiDrop, TheDropReachesTheTargetOnlyThroughACarriedItemThatLetsRaysPass) {
  GameObject* target = ui.Box("target", ui.root(), {0, 400}, {300, 300});
  GameObject* item = ui.Box("item", ui.root(), {0, -400}, {150, 150});
  item->AddComponent<CanvasGroup>();
  auto* carried = item->AddComponent<Carried>(GetParam().passRays);
  carried->scaleFactor = ui.scaleFactor();
  Record(target);
  Record(item);
  const Vec2 from = ui.ScreenOf(item), to = ui.ScreenOf(target);
  ui.fingers.Drag(from, to, 0.5f);
  ui.RunUntilIdle();

  EXPECT_EQ(Take(), GetParam().expected);
  // The item followed the finger from the drag's start on, with no movement lost.
  EXPECT_EQ(carried->firstDragPosition - carried->firstDelta + carried->deltaSum, to);
  EXPECT_TRUE(item->GetComponent<CanvasGroup>()->blocksRaycasts());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiDrop,
    ::testing::Values(
        DropCase{true, {"item.enter", "item.down", "item.begin", "item.exit", "target.enter", "item.up",
                        "target.drop(item)", "item.end", "target.exit"}},
        // Still blocking rays, the item itself is under the finger at the lift.
        DropCase{false, {"item.enter", "item.down", "item.begin", "item.up", "item.drop(item)", "item.end",
                         "item.exit"}}));

TEST_F(UiEvents, TheOverUiHookAnswersPerFinger) {
  GameObject* a = ui.Box("a", ui.root(), {-300, 0}, {200, 200});
  Input& input = Input::Of(ui.engine);
  ui.fingers.Frame({{ScriptedInput::Step::Kind::Down, 0, ui.ScreenOf(a)},
                    {ScriptedInput::Step::Kind::Down, 1, ui.ScreenOf(a) + Vec2{400, 0} * ui.scaleFactor()}});
  ui.Run(1);
  EXPECT_TRUE(input.IsPointerOverUI(0));
  EXPECT_FALSE(input.IsPointerOverUI(1));
  EXPECT_FALSE(input.IsPointerOverUI(7));
}

TEST_F(UiEvents, AHandlerOnAnInactiveOrDisabledComponentGetsNothing) {
  GameObject* parent = ui.Box("parent", ui.root(), {0, 0}, {300, 300});
  GameObject* child = ui.Box("child", parent, {0, 0}, {200, 200});
  Record(parent);
  Recorder* c = Record(child);
  c->SetEnabled(false);
  ui.fingers.Tap(ui.ScreenOf(child));
  ui.RunUntilIdle();
  EXPECT_EQ(Take(), (Lines{"parent.enter", "parent.down", "parent.up", "parent.click", "parent.exit"}));
}

// Pressing something can destroy it (a popup closing itself on the press).
struct SelfDestroying : Component, IPointerDownHandler {
  void OnPointerDown(PointerEventData&) override { engine().Destroy(gameObject()); }
};

TEST_F(UiEvents, AnElementDestroyedWhilePressedGetsNothingMore) {
  GameObject* under = ui.Box("under", ui.root(), {0, 0}, {300, 300});
  GameObject* popup = ui.Box("popup", ui.root(), {0, 0}, {200, 200});
  Record(under);
  popup->AddComponent<SelfDestroying>();
  Record(popup);
  ui.fingers.Drag(ui.ScreenOf(popup), ui.ScreenOf(popup) + Vec2{40, 0}, 0.2f);
  ui.RunUntilIdle();
  // From the moment it is destroyed the popup hears nothing, not even the rest of that
  // press; the finger is then over what lay beneath, which gets no press it never had.
  EXPECT_EQ(Take(), (Lines{"popup.enter", "under.enter", "under.exit"}));
}

}  // namespace
}  // namespace tw

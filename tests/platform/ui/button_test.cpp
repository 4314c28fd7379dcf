// Buttons: which switches stop a click, how each state tints, and listeners that die.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "support/ui_test_scene.h"

namespace tw {
namespace {

// Drives a Button with scripted fingers in a UI scene and checks what it does and how it looks.
// The table-driven test puts the button under nested canvas groups, flips the switches of one row,
// taps once and compares the click count and the tint. The fixture tests start from one plain
// button and change it between frames: its listeners, the finger on it or its canvas group. Each
// check that follows input comes after a Run or RunUntilIdle, since frames have to pass before a
// press or tap shows.
struct Listener : Component {
  int calls = 0;
  void OnClick() { ++calls; }
};

struct SwitchCase {
  const char* name;
  bool interactable;
  bool enabled;
  bool groupInteractable;
  // When false, the holder gets no CanvasGroup at all, not one with the flag off.
  bool innerGroupIgnoresParents;
  bool clicks;
  // Kept apart from clicks because the two can differ: in ComponentOff the tap is ignored, yet the
  // tint stays normal.
  bool looksDisabled;
};
// The case's name in the test log, not its bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class ButtonSwitches : public ::testing::TestWithParam<SwitchCase> {};

// GroupForbids and InnerGroupIgnoresTheOuter differ only in the holder's group. The panel forbids
// interaction in both, but a group that ignores its parents cuts the panel off, so the result goes
// from 0 clicks and disabledColor to 1 click and normalColor.
TEST_P(ButtonSwitches, DecideTheClickAndTheLook) {
  const SwitchCase& c = GetParam();
  UiTestScene ui;
  GameObject* panel = ui.Box("panel", ui.root(), {0, 0}, {600, 600}, /*raycastTarget=*/false);
  panel->AddComponent<CanvasGroup>()->SetInteractable(c.groupInteractable);
  GameObject* holder = ui.Box("holder", panel, {0, 0}, {500, 500}, false);
  if (c.innerGroupIgnoresParents) holder->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
  GameObject* go = ui.Box("button", holder, {0, 0}, {300, 120});
  auto* button = go->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  button->SetInteractable(c.interactable);
  button->SetEnabled(c.enabled);

  ui.fingers.Tap(ui.ScreenOf(go));
  ui.RunUntilIdle();

  EXPECT_EQ(clicks, c.clicks ? 1 : 0);
  const Color tint = go->GetComponent<Graphic>()->tint();
  // Read once the tap is over, so no pressed tint is left and the choice is between disabled and
  // normal.
  EXPECT_EQ(tint, c.looksDisabled ? button->colors().disabledColor : button->colors().normalColor);
}

// The last row fixes which switch wins for the look: with the component off, not being
// interactable no longer gives the disabled tint.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonSwitches,
    ::testing::Values(SwitchCase{"Plain", true, true, true, false, true, false},
                      SwitchCase{"NotInteractable", false, true, true, false, false, true},
                      // Switched off, a button ignores taps but looks as it always does.
                      SwitchCase{"ComponentOff", true, false, true, false, false, false},
                      SwitchCase{"GroupForbids", true, true, false, false, false, true},
                      SwitchCase{"InnerGroupIgnoresTheOuter", true, true, false, true, true, false},
                      SwitchCase{"OffAndNotInteractable", false, false, true, false, false, false}),
    [](const auto& each) { return std::string(each.param.name); });

class Buttons : public ::testing::Test {
 protected:
  void SetUp() override {
    go = ui.Box("button", ui.root(), {0, 0}, {300, 120});
    button = go->AddComponent<Button>();
  }
  UiTestScene ui;
  GameObject* go;
  Button* button;
};

TEST_F(Buttons, AListenerBoundToADestroyedObjectIsDroppedNotCalled) {
  GameObject* a = ui.engine.CreateObject("a");
  GameObject* b = ui.engine.CreateObject("b");
  // This component goes away with its object, so after the Destroy below only lb may be read.
  auto* la = a->AddComponent<Listener>();
  auto* lb = b->AddComponent<Listener>();
  button->onClick.AddListener(la, &Listener::OnClick);
  button->onClick.AddListener(lb, &Listener::OnClick);
  ui.engine.Destroy(a);
  ui.Run(1);
  // Counted before any tap, so the dead listener has to go without the event being fired.
  EXPECT_EQ(button->onClick.listenerCount(), 1);
  ui.fingers.Tap(ui.ScreenOf(go));
  ui.RunUntilIdle();
  EXPECT_EQ(lb->calls, 1);

  // The result tells whether something was removed, hence true and then false for the same pair.
  EXPECT_TRUE(button->onClick.RemoveListener(lb, &Listener::OnClick));
  EXPECT_FALSE(button->onClick.RemoveListener(lb, &Listener::OnClick));
  // Added back so that RemoveAllListeners has a listener to clear; the second tap must leave calls
  // at 1.
  button->onClick.AddListener(lb, &Listener::OnClick);
  button->onClick.RemoveAllListeners();
  ui.fingers.Tap(ui.ScreenOf(go));
  ui.RunUntilIdle();
  EXPECT_EQ(lb->calls, 1);
}

TEST_F(Buttons, APressShowsThePressedTintUntilTheLiftAndAListenerMayRewireTheButton) {
  int first = 0, second = 0;
  // This lambda clears the list it is being called from and then goes on using its captures, so
  // the event must keep it alive until it returns.
  button->onClick.AddListener([&] {
    ++first;
    // A popup rewires its buttons from inside a click; the new listener waits for the next.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([&] { ++second; });
  });
  Graphic* g = go->GetComponent<Graphic>();
  ui.fingers.Down(0, ui.ScreenOf(go));
  ui.Run(1);
  EXPECT_EQ(button->state(), Button::State::Pressed);
  EXPECT_EQ(g->tint(), button->colors().pressedColor);
  ui.fingers.Up(0, ui.ScreenOf(go));
  ui.RunUntilIdle();
  EXPECT_EQ(button->state(), Button::State::Normal);
  EXPECT_EQ(g->tint(), button->colors().normalColor);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  ui.fingers.Down(0, ui.ScreenOf(go));
  ui.fingers.Move(0, ui.ScreenOf(go) + Vec2{0, 400});  // slides off: looks released
  ui.Run(2);
  EXPECT_EQ(button->state(), Button::State::Normal);
  ui.fingers.Up(0, ui.ScreenOf(go) + Vec2{0, 400});
  ui.RunUntilIdle();
  EXPECT_EQ(first, 1);
  ui.fingers.Tap(ui.ScreenOf(go));
  ui.RunUntilIdle();
  EXPECT_EQ(first, 1);
  // This also covers the slide-off: by then only the new listener was bound, so a click there
  // would have made this 2.
  EXPECT_EQ(second, 1);
}

// No finger is involved: the state has to follow the group within one frame of each change.
TEST_F(Buttons, TheDisabledTintFollowsAGroupChangedLater) {
  auto* group = go->AddComponent<CanvasGroup>();
  ui.Run(1);
  group->SetInteractable(false);
  ui.Run(1);
  EXPECT_EQ(button->state(), Button::State::Disabled);
  group->SetInteractable(true);
  ui.Run(1);
  EXPECT_EQ(button->state(), Button::State::Normal);
}

}  // namespace
}  // namespace tw

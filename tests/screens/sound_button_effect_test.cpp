// A button's press feedback: the shrink, the release, the punch and the click sound.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "screens/ui_button_effect.h"
#include "support/sound_fixture.h"
#include "support/temp_dir.h"
#include "support/ui_test_scene.h"

namespace tw {
namespace {

// One row of the table: how the effect is set up, whether the finger slides off before lifting,
// and the exact sound reports expected. A row with liftOffTheButton set leaves the test early,
// which then demands an empty report list itself without reading the row's reports.
struct EffectCase {
  const char* name;
  bool hasEffect;
  AudioType audioType;
  bool liftOffTheButton;  // the finger slides away, so no click follows
  std::vector<std::string> reports;
};
// The case's name in the test log, not its bytes.
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }

class ButtonEffect : public ::testing::TestWithParam<EffectCase> {};

TEST_P(ButtonEffect, ShrinksWhilePressedRestsOnReleasePunchesAndSounds) {
  const EffectCase& c = GetParam();
  test::TempDir dir;
  UiTestScene ui;
  test::SoundRig rig(ui.engine, dir.path());
  rig.Place();
  GameObject* go = ui.Box("BtnNext", ui.root(), {0, 0}, {300, 300});
  // Unequal axes tell a subtraction from a multiplication: the press takes 0.05 off each axis, so
  // 2 becomes 1.95 and 1 becomes 0.95. A factor of 0.95 would turn 2 into 1.9.
  go->transform()->SetLocalScale({2, 2, 1});
  auto* button = go->AddComponent<Button>();
  auto* effect = go->AddComponent<UIButtonEffect>();
  effect->hasEffect = c.hasEffect;
  effect->audioType = c.audioType;
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  const Vec3 rest{2, 2, 1};
  // The effect has taken its rest scale by the time AddComponent returns, so the scale must be set
  // before the component is added.
  ASSERT_EQ(effect->defaultScale, rest);
  Transform* t = go->transform();

  const Vec2 at = ui.ScreenOf(go);
  ui.fingers.Down(0, at);
  ui.Run(1);
  ui.Run(1);  // the shrink runs from the frame after the press
  if (c.liftOffTheButton) {
    ui.fingers.Up(0, at + Vec2{2000, 0});
    ui.Run(3);
    EXPECT_EQ(t->localScale(), rest);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(rig.reports.empty());
    return;
  }
  ui.Run(2);  // 0.03 s is two frames
  const Vec3 pressed = c.hasEffect ? Vec3{1.95f, 1.95f, 0.95f} : rest;
  EXPECT_NEAR(t->localScale().x, pressed.x, 1e-5);
  EXPECT_NEAR(t->localScale().z, pressed.z, 1e-5);

  ui.fingers.Up(0, at);
  ui.Run(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(t->localScale(), rest);  // back at once, before the punch starts
  ui.Run(2);
  // The punch must be under way two frames after the release and be over six frames later, back at
  // exactly the rest scale.
  if (c.hasEffect) {
    EXPECT_NE(t->localScale(), rest);
  }
  ui.Run(6);
  EXPECT_EQ(t->localScale(), rest);
  EXPECT_EQ(rig.reports, c.reports);
}

// NoScaleEffect still expects its sound and Silent still shrinks: the scaling and the sound are
// switched separately.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonEffect,
    ::testing::Values(EffectCase{"Default", true, AudioType::UI_CLICK_BUTTON, false, {"sound UI_CLICK_BUTTON"}},
                      EffectCase{"NoScaleEffect", false, AudioType::UI_CLICK_BUTTON, false, {"sound UI_CLICK_BUTTON"}},
                      EffectCase{"OwnSound", true, AudioType::UI_FAIL, false, {"sound UI_FAIL"}},
                      EffectCase{"Silent", true, AudioType::NONE, false, {}},
                      EffectCase{"SlidOff", true, AudioType::UI_CLICK_BUTTON, true, {}}),
    [](const auto& each) { return std::string(each.param.name); });

TEST(ButtonEffectTest, WithoutAButtonItSaysWhichObjectLacksOne) {
  UiTestScene ui;
  GameObject* go = ui.Box("Badge", ui.root(), {0, 0}, {100, 100});
  // The capture has to exist before the component is added, since the message comes during
  // AddComponent; no frame is run here.
  log::Capture capture;
  go->AddComponent<UIButtonEffect>();
  EXPECT_TRUE(capture.Contains("UIButtonEffect on 'Canvas0/Badge': no button set and none on the object"));
}

}  // namespace
}  // namespace tw

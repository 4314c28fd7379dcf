// Skeletons: what a file may say, how tracks pose the bones over time, and the speed factor.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/skeleton_animation.h"

namespace tw {
namespace {

// Parses skeletons from JSON text held in memory and checks the error messages, then plays
// animations in a running engine and reads the bones' transforms. Each parse gets NoFile as its
// callback, which hands its argument back unchanged. The playing tests share one order:
// SetSkeleton, Initialize, look up bones by name, SetAnimation on a track, then engine frames of
// 1/60 second that move the pose on.
std::string NoFile(const std::string& p) { return p; }

// Keys start with their time, and their values build on the setup pose: halfway through wave the
// arm stands at 10 + 45 = 55 degrees and at (1, 0) + (0, 1). Only grow states a duration; changing
// the numbers here shifts the expectations below.
constexpr const char* kArm = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "position": [1, 0], "rotation": 10}],
  "animations": {
    "wave": {"bones": {"arm": {"rotate": [[0, 0], [1, 90]], "translate": [[0, 0, 0], [1, 0, 2]]}}},
    "grow": {"duration": 2, "bones": {"root": {"scale": [[0, 1, 1], [2, 3, 1]]}}}
  }})";

TEST(SkeletonFiles, BrokenFilesSayWhatIsWrong) {
  struct Case {
    const char* text;
    const char* says;
  };
  // Only the first text is malformed JSON; the others parse as JSON and each break one rule of the
  // format, such as keys that go from time 1 back to 0.
  const Case cases[] = {
      {"{", "malformed"},
      {R"({"bones": []})", "at least one bone"},
      {R"({"bones": [{"name": "a", "parent": "b"}]})", "parent 'b'"},
      {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "second bone named 'a'"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"z": {}}}}})", "no bone named 'z'"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [[1, 0], [0, 5]]}}}}})",
       "time order"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"translate": [[0, 1]]}}}}})", "[time, x, y]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseSkeleton(c.text, &NoFile);
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
  const auto ok = ParseSkeleton(kArm, &NoFile);
  EXPECT_FLOAT_EQ(ok->FindAnimation("wave")->duration, 1) << "the last key gives the length";
  EXPECT_FLOAT_EQ(ok->FindAnimation("grow")->duration, 2);
}

class SkeletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* o = engine.CreateObject("Skeleton");
    skeleton = o->AddComponent<SkeletonAnimation>();
    skeleton->SetSkeleton(ParseSkeleton(kArm, &NoFile));
    skeleton->Initialize();
    arm = skeleton->Bone("arm")->transform();
  }
  void Seconds(float s) {
    // Rounds to whole frames, so 1.25 seconds are 75 steps; plain truncation could lose one to
    // float error.
    for (int i = 0; i < static_cast<int>(std::lround(s * 60)); ++i) engine.Frame(1.0f / 60);
  }
  float ArmAngle() const { return arm->localEulerAngles().z; }

  Engine engine;
  SkeletonAnimation* skeleton = nullptr;
  Transform* arm = nullptr;
};

TEST_F(SkeletonTest, TracksPoseBonesFromTheirSetupAndLoopOrHold) {
  EXPECT_NEAR(ArmAngle(), 10, 1e-3) << "setup pose before anything plays";
  EXPECT_EQ(arm->localPosition().x, 1);
  ASSERT_TRUE(skeleton->SetAnimation(0, "wave", /*loop=*/false));
  Seconds(0.5f);
  // One frame turns the arm by 1.5 degrees, so a tolerance of 0.5 notices a single frame too many
  // or too few.
  EXPECT_NEAR(ArmAngle(), 55, 0.5f);
  EXPECT_NEAR(arm->localPosition().y, 1, 0.02f);
  EXPECT_FALSE(skeleton->IsComplete(0));
  Seconds(1);
  EXPECT_NEAR(ArmAngle(), 100, 1e-3) << "a finished animation holds its last pose";
  EXPECT_TRUE(skeleton->IsComplete(0));

  skeleton->SetAnimation(0, "wave", /*loop=*/true);
  Seconds(1.25f);
  // 1.25 seconds wrap to 0.25 of the one-second animation: 10 + 22.5 degrees.
  EXPECT_NEAR(ArmAngle(), 32.5f, 0.5f) << "a looping one starts over";
  EXPECT_FALSE(skeleton->IsComplete(0));

  skeleton->SetAnimation(1, "grow", false);  // a second track lays its bones over the first
  Seconds(1);
  EXPECT_NEAR(skeleton->Bone("root")->transform()->localScale().x, 2, 0.05f);
  EXPECT_EQ(skeleton->CurrentAnimation(0), "wave");

  EXPECT_FALSE(skeleton->SetAnimation(0, "dance", false)) << "an unknown name changes nothing";
  EXPECT_EQ(skeleton->CurrentAnimation(0), "wave");
}

TEST_F(SkeletonTest, TheSpeedFactorScalesPlayback) {
  skeleton->timeScale = 2;
  skeleton->SetAnimation(0, "wave", false);
  // Twice the speed for 0.25 seconds reaches the animation's 0.5 second mark, hence the same 55
  // degrees as at normal speed.
  Seconds(0.25f);
  EXPECT_NEAR(ArmAngle(), 55, 0.5f);
  skeleton->timeScale = 0;
  Seconds(1);
  EXPECT_NEAR(ArmAngle(), 55, 0.5f) << "speed 0 holds the pose";
}

// A template may place a bone's object itself (to point at it or hang things on it): the skeleton
// takes that object and moves it, and builds no twin beside it.
TEST(SkeletonBones, AChildNamedLikeABoneBecomesThatBone) {
  Engine engine;
  GameObject* o = engine.CreateObject("Skeleton");
  GameObject* root = engine.CreateObject("root", o);
  GameObject* placed = engine.CreateObject("arm", root);
  GameObject* rider = engine.CreateObject("Rider", placed);
  auto* skeleton = o->AddComponent<SkeletonAnimation>();
  skeleton->SetSkeleton(ParseSkeleton(kArm, &NoFile));
  skeleton->Initialize();
  EXPECT_EQ(skeleton->Bone("root"), root);
  EXPECT_EQ(skeleton->Bone("arm"), placed);
  EXPECT_EQ(root->children().size(), 1u);
  skeleton->SetAnimation(0, "wave", false);
  for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);
  // The rider sits at the arm's origin, so the arm's turn does not shift it and it lands on the
  // setup position plus the last translate key: (1, 0) + (0, 2).
  EXPECT_NEAR(rider->transform()->position().x, 1, 1e-3);
  EXPECT_NEAR(rider->transform()->position().y, 2, 1e-3) << "what hangs on the bone moves with it";
}

}  // namespace
}  // namespace tw

// Tweens driven by the engine's frame: timing, eases, loops, sequences, kills and lifetimes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/tasks/task.h"
#include "platform/tween/tweens.h"

namespace tw {
namespace {

// Creates tweens, steps the engine in frames of 1/60 s and checks values and callbacks at exact
// frame counts, so 0.5 s reads as Run(30). Value tweens reach test locals through a getter and a
// setter, while transform tweens act on engine objects. Settings such as ease, loops and delay are
// chained on before the first frame, because that is when a tween takes its start value. Many
// tests stop one frame short of the end and then run one more, which pins down the completing
// frame.
constexpr float kFrame = 1.0f / 60;

class TweenTest : public ::testing::Test {
 protected:
  // The engine applies the time scale itself, so these frames are real time and match game time
  // only at scale 1.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
  }
  Transform* NewTransform(const char* name = "t") { return engine.CreateObject(name)->transform(); }
  // Looks up the tween set that belongs to this engine, so tests share no tweens.
  Tweens& tweens() { return Tweens::Of(engine); }

  Engine engine;
};

// A tolerance of 0 demands the exact value, which the tests use where a tween must land on its end
// and not merely near it.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// ---------------------------------------------------------------- eases

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

TEST(EaseCurves, HitKnownValuesAtCheckpoints) {
  // The values follow from the curves: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and OutExpo at
  // 0.5 is 1 - 1/32 = 0.96875. The Back curves leave the 0 to 1 range on purpose, and an In curve
  // mirrors its Out curve: 1 - 1.0876975 = -0.0876975.
  const EaseCase cases[] = {
      {Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},      {Ease::OutQuad, 0.25f, 0.4375f},
      {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InQuint, 0.5f, 0.03125f},   {Ease::OutSine, 0.5f, 0.70710678f},
      {Ease::InOutSine, 0.5f, 0.5f},     {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InCirc, 0.5f, 0.13397460f}, {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
  };
  for (const EaseCase& c : cases)
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
}

TEST(EaseCurves, EveryCurveStartsAtZeroAndEndsAtOneAndHasAName) {
  // Relies on the enum having no gaps and on InOutBounce being its last value; an ease added after
  // it would not be visited.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const Ease e = static_cast<Ease>(i);
    EXPECT_NEAR(EaseValue(e, 0), 0, 1e-5f) << EaseName(e);
    EXPECT_NEAR(EaseValue(e, 1), 1, 1e-5f) << EaseName(e);
    // Starts as Linear, so a parse that left it untouched would fail for the other eases.
    Ease parsed = Ease::Linear;
    ASSERT_TRUE(ParseEase(EaseName(e), parsed));
    EXPECT_EQ(parsed, e);
  }
  Ease unused;
  EXPECT_FALSE(ParseEase("OutWobble", unused));
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheEaseShapesEveryFrame) {
  float plain = 0, linear = 0, back = 0;
  // The getter supplies the start value and the setter receives each new one; the last two
  // arguments are the end value and the seconds.
  tweens().To([&] { return plain; }, [&](float v) { plain = v; }, 1, 1);
  tweens().To([&] { return linear; }, [&](float v) { linear = v; }, 1, 1).SetEase(Ease::Linear);
  tweens().To([&] { return back; }, [&](float v) { back = v; }, 1, 1).SetEase(Ease::OutBack);
  Run(30);
  // Half way, OutQuad gives 1 - 0.5 * 0.5 = 0.75.
  EXPECT_NEAR(plain, 0.75f, 1e-4f);
  EXPECT_NEAR(linear, 0.5f, 1e-4f);
  EXPECT_NEAR(back, 1.0876975f, 1e-4f);
  Run(30);
  EXPECT_FLOAT_EQ(plain, 1);
  EXPECT_FLOAT_EQ(back, 1);
}

// ---------------------------------------------------------------- transform tweens

TEST_F(TweenTest, TransformTweensWriteTheirOwnPropertyAndLandExactly) {
  GameObject* parent = engine.CreateObject("parent");
  // The offset separates world from local coordinates: a world x of 12 is a local x of 2.
  parent->transform()->SetLocalPosition({10, 0, 0});
  Transform* world = engine.CreateObject("world", parent)->transform();
  Transform* local = NewTransform("local");
  Transform* scaled = NewTransform("scaled");
  // The last argument gives the object a RectTransform, which AnchoredMove needs.
  RectTransform* rect = engine.CreateObject("rect", nullptr, true)->rectTransform();
  Tweens::Move(world, {12, 4, 0}, 0.5f).SetEase(Ease::Linear);
  Tweens::LocalMove(local, {0, 8, 0}, 0.5f).SetEase(Ease::Linear);
  Tweens::Scale(scaled, 3, 0.5f).SetEase(Ease::Linear);
  Tweens::AnchoredMove(rect, {100, -50}, 0.5f).SetEase(Ease::Linear);
  Run(15);
  // Half of the way from the parent's (10, 0, 0) to (12, 4, 0).
  ExpectNear(world->position(), {11, 2, 0});
  ExpectNear(local->localPosition(), {0, 4, 0});
  ExpectNear(scaled->localScale(), {2, 2, 2});
  EXPECT_NEAR(rect->anchoredPosition().x, 50, 1e-3f);
  Run(15);
  ExpectNear(world->localPosition(), {2, 4, 0});  // a world move under a moved parent
  // Tolerance 0: the last frame writes the end value itself and not a sum of steps.
  ExpectNear(local->localPosition(), {0, 8, 0}, 0);
  ExpectNear(scaled->localScale(), {3, 3, 3}, 0);
  EXPECT_EQ(rect->anchoredPosition(), (Vec2{100, -50}));
}

TEST_F(TweenTest, AnAxisMoveLeavesTheOtherAxesToWhoeverElseMovesThem) {
  Transform* t = NewTransform();
  Tweens::MoveY(t, 5, 1);
  Run(10);
  // Y is written back unchanged, so only x differs. A tween that stored the whole position would
  // pull x back to 0.
  t->SetPosition({7, t->position().y, 0});  // a drag moves x meanwhile
  Run(50);
  ExpectNear(t->position(), {7, 5, 0});
}

TEST_F(TweenTest, RotationGoesTheShortWayUnlessToldOtherwise) {
  Transform* shortWay = NewTransform();
  Transform* longWay = NewTransform();
  // 270 degrees is the same direction as -90, so the short way passes -45 at half time.
  Tweens::LocalRotate(shortWay, {0, 0, 270}, 1).SetEase(Ease::Linear);
  // Keeps the full 450 degrees: 225 at half time, ending a full turn past 90.
  Tweens::LocalRotate(longWay, {0, 0, 450}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Run(30);
  EXPECT_LT(Quat::Angle(shortWay->localRotation(), Quat::Euler(0, 0, -45)), 0.05f);
  EXPECT_LT(Quat::Angle(longWay->localRotation(), Quat::Euler(0, 0, 225)), 0.05f);
  Run(30);
  EXPECT_LT(Quat::Angle(shortWay->localRotation(), Quat::Euler(0, 0, 270)), 0.05f);
  EXPECT_LT(Quat::Angle(longWay->localRotation(), Quat::Euler(0, 0, 90)), 0.05f);
}

TEST_F(TweenTest, RelativeAndFromTweensStartWhereTheObjectIs) {
  Transform* shrink = NewTransform();
  shrink->SetLocalScale({2, 2, 2});
  // Relative, so -0.05 is added to the current 2 and the end is 1.95.
  Tweens::Scale(shrink, -0.05f, 0.03f).SetRelative();
  Transform* flyIn = NewTransform();
  flyIn->SetLocalPosition({3, 4, 0});
  // From swaps the ends: the given point becomes the start, and the position held now becomes the
  // destination.
  Tweens::Move(flyIn, {0, 0, 0}, 0.5f).From();
  ExpectNear(flyIn->position(), {0, 0, 0}, 0);  // the from value shows at once
  Run(30);
  ExpectNear(shrink->localScale(), {1.95f, 1.95f, 1.95f});
  ExpectNear(flyIn->position(), {3, 4, 0});
}

TEST_F(TweenTest, StartValuesAreTakenWhenTheTweenFirstRunsNotWhenItIsMade) {
  Transform* t = NewTransform();
  Tweens::Scale(t, 1, 0.2f).SetDelay(0.1f).SetEase(Ease::Linear);
  // Set after the tween was made but before its delay ends. A start taken at creation would be 1,
  // and a tween from 1 to 1 would never show 0.5.
  t->SetLocalScale({0, 0, 0});
  Run(6);  // the delay is over: the tween starts from the scale set meanwhile
  Run(6);
  // 6 of the 12 frames that 0.2 s takes, so half way from 0 to 1.
  ExpectNear(t->localScale(), {0.5f, 0.5f, 0.5f}, 1e-3f);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameRunsFromTheNextFrameLikeATimedTask) {
  struct Starter : Component {
    // Doubles as a one-shot switch: Update acts while it is set and then clears it.
    Transform* target = nullptr;
    int tweenDone = -1, taskDone = -1;
    void Update() override {
      if (!target) return;
      Tweens::LocalMove(target, {1, 0, 0}, 1).OnComplete([this] {
        tweenDone = static_cast<int>(engine().time().frameCount);
      });
      // Started in the same Update as the tween, so both waits of one second begin in the same
      // frame.
      StartTask(Wait());
      target = nullptr;
    }
    Task Wait() {
      co_await WaitSeconds{1};
      taskDone = static_cast<int>(engine().time().frameCount);
    }
  };
  auto* starter = engine.CreateObject("starter")->AddComponent<Starter>();
  starter->target = NewTransform();
  Run(70);
  // Frame 1 itself does not count towards the second; the 60 frames are 2 to 61.
  EXPECT_EQ(starter->tweenDone, 61);  // made in frame 1
  EXPECT_EQ(starter->taskDone, starter->tweenDone);
}

// ---------------------------------------------------------------- loops

TEST_F(TweenTest, AYoyoPulseGrowsAndShrinksBackAndCompletesOnce) {
  Transform* t = NewTransform();
  int completions = 0;
  // Two loops of 0.5 s make one pulse: out in 30 frames and back in the next 30.
  Tweens::Scale(t, 1.2f, 0.5f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
    ++completions;
  });
  Run(15);
  // InQuad at half time is 0.25, so 1 + 0.2 * 0.25 = 1.05. A way back that eased afresh would pass
  // 1.15 at its middle, not 1.05.
  EXPECT_NEAR(t->localScale().x, 1.05f, 1e-3f);
  Run(15);
  EXPECT_NEAR(t->localScale().x, 1.2f, 1e-3f);
  Run(15);
  EXPECT_NEAR(t->localScale().x, 1.05f, 1e-3f);  // the way back mirrors the way out
  // 59 frames in all, one short of the full second.
  Run(14);
  EXPECT_EQ(completions, 0);
  Run(1);
  EXPECT_EQ(completions, 1);
  ExpectNear(t->localScale(), {1, 1, 1}, 0);
  // Runs on past the end to show that the callback does not repeat.
  Run(30);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, RestartAndIncrementalLoopsAndEndlessLoops) {
  float restart = 0, incremental = 0, endless = 0;
  tweens().To([&] { return restart; }, [&](float v) { restart = v; }, 1, 0.5f)
      .SetEase(Ease::Linear).SetLoops(3, LoopType::Restart);
  // Each incremental loop starts where the last one ended, so three loops of 1 reach 3, while the
  // restarting tween ends at 1.
  tweens().To([&] { return incremental; }, [&](float v) { incremental = v; }, 1, 0.5f)
      .SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
  // -1 means no last loop, so only a kill or a completion ends it.
  Tween forever = tweens().To([&] { return endless; }, [&](float v) { endless = v; }, 1, 0.5f)
                      .SetLoops(-1, LoopType::Yoyo);
  Run(45);  // half way through the second loop
  // 45 frames are 0.75 s: one loop done and half of the next, 0.5 for the restarting value and 1 +
  // 0.5 for the incremental one.
  EXPECT_NEAR(restart, 0.5f, 1e-3f);
  EXPECT_NEAR(incremental, 1.5f, 1e-3f);
  Run(45);
  EXPECT_FLOAT_EQ(restart, 1);
  EXPECT_FLOAT_EQ(incremental, 3);
  Run(600);
  EXPECT_TRUE(forever.IsActive());
  // The two finite tweens have left the active set; only the endless one remains.
  EXPECT_EQ(tweens().activeCount(), 1u);
}

// ---------------------------------------------------------------- speed, punch, value tweens

TEST_F(TweenTest, ASpeedBasedTweenTakesDistanceOverSpeed) {
  RectTransform* rect = engine.CreateObject("button", nullptr, true)->rectTransform();
  bool done = false;
  // With SetSpeedBased the 20 is units per second and not a duration: 100 / 20 = 5 s, or 300
  // frames.
  Tween rise = Tweens::AnchoredMove(rect, {0, 100}, 20).SetSpeedBased().OnComplete([&] { done = true; });
  // The duration depends on the distance, which needs the start value, so it is read after one
  // frame.
  Run(1);
  EXPECT_FLOAT_EQ(rise.Duration(), 5);
  // Frame 299, the last one before the end.
  Run(298);
  EXPECT_FALSE(done);
  Run(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(rect->anchoredPosition(), (Vec2{0, 100}));
}

TEST_F(TweenTest, APunchShakesAndComesBackToRestExactly) {
  Transform* button = NewTransform();
  button->SetLocalScale({2, 2, 1});
  Transform* onion = NewTransform();
  bool done = false;
  Tweens::PunchScale(button, {0.075f, 0.075f, 1}, 0.1f, 10, 1).OnComplete([&] { done = true; });
  Tweens::PunchRotation(onion, {10, 10, 10}, 1, 8, 0.4f);
  float maxScale = 2;
  // 0.1 s is 6 frames. Stepping singly catches the swing, which would be gone by the end.
  for (int i = 0; i < 6; ++i) {
    Run(1);
    maxScale = std::max(maxScale, button->localScale().x);
  }
  EXPECT_TRUE(done);
  EXPECT_GT(maxScale, 2.03f);  // it did swing
  ExpectNear(button->localScale(), {2, 2, 1}, 1e-6f);
  // Frame 26 of 60, while the slower punch is still swinging; the next 40 frames take it past its
  // end.
  Run(20);
  EXPECT_GT(Quat::Angle(onion->localRotation(), Quat::Identity()), 0.5f);
  Run(40);
  EXPECT_LT(Quat::Angle(onion->localRotation(), Quat::Identity()), 1e-3f);
}

TEST_F(TweenTest, ColourAndFadeTweensGoThroughTheGetterAndSetter) {
  Color tint = Color::White();
  Color faded{0.2f, 0.4f, 0.6f, 1};
  GameObject* cover = engine.CreateObject("cover");
  tweens().To([&] { return tint; }, [&](Color c) { tint = c; }, Color::Black(), 0.5f).SetEase(Ease::Linear);
  // The cover is the tween's target, while the colour itself is reached only through the two
  // functions.
  tweens().Fade(cover, [&] { return faded; }, [&](Color c) { faded = c; }, 0, 0.5f).SetEase(Ease::Linear);
  Run(15);
  EXPECT_NEAR(tint.r, 0.5f, 1e-3f);
  EXPECT_NEAR(faded.a, 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(faded.g, 0.4f);  // only the alpha fades
  Run(15);
  EXPECT_EQ(tint, Color::Black());
  EXPECT_FLOAT_EQ(faded.a, 0);
}

// ---------------------------------------------------------------- sequences

TEST_F(TweenTest, ASequenceEndsAfterItsLongestTrackAndPlacesEachItem) {
  float a = 0, b = 0, c = 0;
  std::vector<std::string> events;
  // f refers to a, b or c, so the inner lambdas still point at those variables after this helper
  // has returned.
  auto value = [&](float& f, float end, float d) {
    return tweens().To([&f] { return f; }, [&f](float v) { f = v; }, end, d).SetEase(Ease::Linear);
  };
  Sequence seq = tweens().NewSequence();
  seq.Append(value(a, 1, 0.5f))             // 0 .. 0.5
      .Join(value(b, 1, 0.25f))             // 0 .. 0.25
      .AppendInterval(0.25f)                // 0.5 .. 0.75
      .AppendCallback([&] { events.push_back("callback"); })
      .Append(value(c, 1, 0.5f))            // 0.75 .. 1.25
      .OnComplete([&] { events.push_back("complete"); });
  // 0.25 s: b has just finished and a, on the same start but twice as long, is half way.
  Run(15);
  EXPECT_FLOAT_EQ(b, 1);
  EXPECT_NEAR(a, 0.5f, 1e-3f);
  Run(30);  // 0.75 s
  EXPECT_EQ(events, (std::vector<std::string>{"callback"}));
  // The callback and the last tween share the 0.75 s mark, so c has not moved yet.
  EXPECT_FLOAT_EQ(c, 0);
  Run(15);
  EXPECT_NEAR(c, 0.5f, 1e-3f);
  Run(14);
  EXPECT_EQ(events.size(), 1u);
  // Frame 75. The sequence ends with its last item and takes the items out of the active count
  // with it.
  Run(1);  // 1.25 s
  EXPECT_EQ(events, (std::vector<std::string>{"callback", "complete"}));
  EXPECT_FLOAT_EQ(c, 1);
  EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTest, TheWinPulseSequenceReachesItsPeakHalfWayAndCompletesAfterOneSecond) {
  Transform* mark = NewTransform();
  mark->SetLocalScale({0.3f, 0.3f, 0.3f});
  int completions = 0;
  auto pulse = [&] {
    // Kill first: the old tween would otherwise keep writing the scale. It stops wherever the
    // pulse had got to, so the reset to 1 below gives the new pulse a fixed start.
    Tweens::Of(engine).Kill(mark);
    mark->SetLocalScale({1, 1, 1});
    Tweens::NewSequence(engine)
        .Append(Tweens::Scale(mark, 1.2f, 0.5f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo))
        .OnComplete([&] { ++completions; });
  };
  pulse();
  Run(10);
  pulse();  // a second pulse replaces the first: one completion, one second after it
  // Half of the new second: the first loop ends at its peak of 1.2 and the second is about to turn
  // back.
  Run(30);
  ExpectNear(mark->localScale(), {1.2f, 1.2f, 1.2f}, 1e-3f);
  // 59 frames after the second pulse and 69 after the first. A surviving first sequence would have
  // completed by now.
  Run(29);
  EXPECT_EQ(completions, 0);
  Run(1);
  EXPECT_EQ(completions, 1);
  ExpectNear(mark->localScale(), {1, 1, 1}, 0);
}

TEST_F(TweenTest, ChainedScalesInASequenceEachStartFromThePreviousEnd) {
  Transform* apple = NewTransform();
  Tweens::NewSequence(engine)
      .Append(Tweens::Scale(apple, {11, 3, 17}, 1).SetEase(Ease::Linear))
      .Append(Tweens::Scale(apple, {35, 11, 50}, 1).SetEase(Ease::Linear))
      .Append(Tweens::Scale(apple, {0, 0, 0}, 0.5f).SetEase(Ease::Linear))
      .Append(Tweens::Scale(apple, {40, 13, 55}, 0.4f).SetEase(Ease::Linear));
  Run(90);
  // At 1.5 s the second tween is half way from the first one's end: (11 + 35) / 2 = 23, (3 + 11) /
  // 2 = 7, (17 + 50) / 2 = 33.5.
  ExpectNear(apple->localScale(), {23, 7, 33.5f}, 1e-2f);
  Run(45);
  // 2.25 s is the middle of the half-second shrink to zero, so half of (35, 11, 50).
  ExpectNear(apple->localScale(), {17.5f, 5.5f, 25}, 1e-2f);
  // 173 frames, one short of the 174 that make 2.9 s.
  Run(38);
  EXPECT_TRUE(Tweens::Of(engine).IsTweening(apple));
  Run(1);  // 2.9 s
  EXPECT_FALSE(Tweens::Of(engine).IsTweening(apple));
  ExpectNear(apple->localScale(), {40, 13, 55}, 0);
}

TEST_F(TweenTest, ALoopingSequenceRewindsItsItemsAndRepeatsItsCallbacks) {
  float v = 0;
  int calls = 0;
  // The callback sits at the start of the sequence, so it fires once in each of the three loops.
  Tweens::NewSequence(engine)
      .AppendCallback([&] { ++calls; })
      .Append(tweens().To([&] { return v; }, [&](float x) { v = x; }, 1, 0.5f).SetEase(Ease::Linear))
      .SetLoops(3);
  Run(45);
  // 0.75 s is half way through the second loop: two callbacks, and v has gone back to 0 and
  // climbed to 0.5 again.
  EXPECT_EQ(calls, 2);
  EXPECT_NEAR(v, 0.5f, 1e-3f);
  Run(45);
  EXPECT_EQ(calls, 3);
  EXPECT_FLOAT_EQ(v, 1);

  // In a yoyo loop the whole sequence plays backwards, its items included: 0.5 at 45 frames and 0
  // again at 60.
  float yo = 0;
  Tweens::NewSequence(engine)
      .Append(tweens().To([&] { return yo; }, [&](float x) { yo = x; }, 1, 0.5f).SetEase(Ease::Linear))
      .SetLoops(-1, LoopType::Yoyo);
  Run(45);
  EXPECT_NEAR(yo, 0.5f, 1e-3f);  // on the way back
  Run(15);
  EXPECT_NEAR(yo, 0, 1e-3f);
}

TEST_F(TweenTest, ASequenceRefusesItemsThatAlreadyPlayOrWhenItPlays) {
  float v = 0;
  Tween loose = tweens().To([&] { return v; }, [&](float x) { v = x; }, 1, 0.5f);
  // Two frames make the tween a playing one, which a sequence no longer accepts.
  Run(2);
  Sequence seq = tweens().NewSequence();
  // Neither item is taken, the playing tween or the empty handle, so the sequence stays empty.
  seq.Append(loose).Append(Tween{});
  Run(1);
  // Too late as well: the empty sequence has ended, and an accepted one-second interval would have
  // kept it active.
  seq.AppendInterval(1);
  EXPECT_TRUE(loose.IsActive());  // still on its own
  EXPECT_FALSE(seq.IsActive());   // an empty sequence ends at once
}

// ---------------------------------------------------------------- kill and complete

TEST_F(TweenTest, KillStopsWhereItIsOrCompletesWhenAsked) {
  Transform* stopped = NewTransform();
  Transform* completed = NewTransform();
  int stoppedCalls = 0, completedCalls = 0;
  Tweens::LocalMove(stopped, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++stoppedCalls; });
  Tweens::LocalMove(completed, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completedCalls; });
  Run(30);
  // Returns how many tweens were killed. Without the second argument the value stays where it is,
  // half way at 5.
  EXPECT_EQ(tweens().Kill(stopped), 1);
  // The true asks for completion: the tween jumps to its end value and calls OnComplete once.
  EXPECT_EQ(tweens().Kill(completed->gameObject(), true), 1);  // by its game object
  EXPECT_NEAR(stopped->localPosition().x, 5, 1e-3f);
  EXPECT_FLOAT_EQ(completed->localPosition().x, 10);
  EXPECT_EQ(completedCalls, 1);
  Run(60);
  EXPECT_EQ(stoppedCalls, 0);
  EXPECT_EQ(completedCalls, 1);
  EXPECT_FALSE(tweens().IsTweening(stopped));
  // Nothing is left on this target, so the count is 0.
  EXPECT_EQ(tweens().Kill(stopped), 0);
}

TEST_F(TweenTest, KillByIdAndCompletingAnEndlessLoopEndsItsCurrentCycle) {
  float v = 0;
  bool done = false;
  tweens().To([&] { return v; }, [&](float x) { v = x; }, 2, 0.5f)
      .SetLoops(-1).SetId("spin").OnComplete([&] { done = true; });
  // 40 frames are past the first 30-frame cycle and inside the second.
  Run(40);
  EXPECT_EQ(tweens().Kill("other"), 0);
  EXPECT_EQ(tweens().Kill("spin", true), 1);
  EXPECT_TRUE(done);
  // An endless loop has no final end, so completing it lands on the end value of the cycle in
  // progress.
  EXPECT_FLOAT_EQ(v, 2);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweensMidFrame) {
  Transform* hand = NewTransform();
  int glides = 0;
  // A named std::function held by reference, so the completion callback can start the next glide
  // through it.
  std::function<void()> glide = [&] {
    hand->SetLocalPosition({0, 0, 0});
    Tweens::LocalMove(hand, {1, 0, 0}, 0.1f).OnComplete([&] {
      // Runs inside the tween update: completions 1 and 2 each add a new tween there, and the
      // third adds none.
      if (++glides < 3) glide();
    });
  };
  glide();
  float v = 0;
  // Declared before the tween is made so that the callback can refer to it; OnUpdate first runs in
  // a later frame, when it is set.
  Tween self;
  self = tweens().To([&] { return v; }, [&](float x) { v = x; }, 1, 1).OnUpdate([&] {
    // With the default OutQuad this happens at frame 18, where 1 - 0.7 * 0.7 = 0.51, well before
    // the end at frame 60.
    if (v > 0.5f) self.Kill();
  }).OnComplete([] { FAIL() << "a killed tween completed"; });
  Run(60);
  EXPECT_EQ(glides, 3);
  EXPECT_LT(v, 1);
  EXPECT_EQ(tweens().activeCount(), 0u);
}

// ---------------------------------------------------------------- time

TEST_F(TweenTest, RealTimeTweensRunWhileTheGameIsPaused) {
  float scaled = 0, real = 0;
  bool called = false;
  engine.SetTimeScale(0);
  tweens().To([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 0.5f);
  // SetUpdate(true) puts the tween on real time, so time scale 0 does not hold it.
  tweens().To([&] { return real; }, [&](float v) { real = v; }, 1, 0.5f).SetUpdate(true);
  tweens().DelayedCall(0.2f, [&] { called = true; }).SetUpdate(true);
  // 0.2 s is 12 frames, so the call is one frame away.
  Run(11);
  EXPECT_FALSE(called);
  Run(1);
  EXPECT_TRUE(called);
  Run(18);
  EXPECT_FLOAT_EQ(real, 1);
  EXPECT_FLOAT_EQ(scaled, 0);
  // At double speed 15 frames give 0.5 s of game time, the whole length of the tween that was
  // frozen.
  engine.SetTimeScale(2);
  Run(15);
  EXPECT_FLOAT_EQ(scaled, 1);
}

// ---------------------------------------------------------------- lifetimes

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensWithoutACallback) {
  Transform* t = NewTransform("doomed");
  Transform* inSequence = NewTransform("doomed too");
  Transform* survivor = NewTransform("survivor");
  int calls = 0;
  // The update callback reads t, so it must not run once the object is destroyed.
  Tweens::Scale(t, 2, 0.5f).OnComplete([&] { ++calls; }).OnUpdate([&] { (void)t->localScale(); });
  Tweens::NewSequence(engine)
      .Append(Tweens::Scale(survivor, 2, 0.5f))
      .Join(Tweens::Scale(inSequence, 2, 0.5f))
      .OnComplete([&] { ++calls; });
  Run(10);
  engine.Destroy(t->gameObject());
  engine.Destroy(inSequence->gameObject());
  // Twice the tweens' 30-frame length, so a callback still pending would have fired.
  Run(60);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tweens().activeCount(), 0u);
  EXPECT_FALSE(tweens().IsTweening(survivor));
}

TEST_F(TweenTest, AnObjectMarkedForDestructionThisFrameGetsNoMoreCallbacks) {
  struct Killer : Component {
    GameObject* victim = nullptr;
    // Destroys the victim from inside a frame, which marks the object, where a call between frames
    // tears it down at once.
    void Update() override {
      if (victim) engine().Destroy(victim);
      // Cleared so that later frames do not destroy the same object again.
      victim = nullptr;
    }
  };
  Transform* t = NewTransform();
  bool called = false;
  Tweens::Scale(t, 2, 0.5f).OnComplete([&] { called = true; });
  auto* killer = engine.CreateObject("killer")->AddComponent<Killer>();
  // One frame before the tween's end at frame 30.
  Run(29);
  killer->victim = t->gameObject();  // destroyed in the very frame the tween would end
  Run(1);
  EXPECT_FALSE(called);
}

TEST_F(TweenTest, LinkedTweensStopWithTheirOwnerOrItsDisable) {
  struct Owner : Component {};
  GameObject* level = engine.CreateObject("level");
  Owner* owner = level->AddComponent<Owner>();
  GameObject* hand = engine.CreateObject("hand");
  Owner* handOwner = hand->AddComponent<Owner>();
  float a = 0, b = 0;
  int calls = 0;
  // The two functions tell the engine nothing about an owner, so the link is what ties this tween
  // to one.
  tweens().To([&] { return a; }, [&](float v) { a = v; }, 1, 1).SetLink(owner).OnComplete([&] { ++calls; });
  // The second link mode also ends the tween when its owner is merely disabled.
  tweens().To([&] { return b; }, [&](float v) { b = v; }, 1, 1)
      .SetLink(handOwner, LinkMode::KillOnDisable).OnComplete([&] { ++calls; });
  Run(10);
  engine.Destroy(level);
  // Only deactivated and not destroyed, so this tween ends through KillOnDisable alone.
  hand->SetActive(false);
  Run(60);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTest, AMissingTransformOrAccessorIsReportedAndIgnored) {
  std::vector<std::string> errors;
  const int sink = log::AddSink([&](log::Level level, std::string_view text) {
    if (level == log::Level::Error) errors.emplace_back(text);
  });
  // A null transform still returns a handle, an inactive one, so the chained calls have no effect
  // and need no check by the caller.
  Tween none = Tweens::Scale(nullptr, 2, 1).SetEase(Ease::Linear).OnComplete([] {});
  Tween noSetter = tweens().To([] { return 0.0f; }, nullptr, 1, 1);
  // Removed before the checks, since the sink writes to a local that an early return would end.
  log::RemoveSink(sink);
  EXPECT_FALSE(none.IsActive());
  EXPECT_FALSE(noSetter.IsActive());
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("missing transform"), std::string::npos);
  // Killing an inactive handle, even with completion, must do nothing, and the two frames after it
  // must find nothing to run.
  none.Kill(true);
  Run(2);
}

}  // namespace
}  // namespace tw

// The feedback pops: scale at checkpoints, one completion, the blocked in-game buttons,
// and what a dying or re-pulsed mark does to them; the delayed call and DoneScale.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game_core/done_scale.h"
#include "game_core/events_key.h"
#include "game_core/game_ultility.h"
#include "game_core/observer.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"

namespace tw {
namespace {

constexpr float kFrame = 1.0f / 60;

// Holds one hidden mark, an Observer as the event bus and a listener that notes each BLOCK_CLICK.
// Run steps the engine in fixed frames of 1/60 s, so the durations in the tests read as frame
// counts: 30 frames are 0.5 s.
class PulseTest : public ::testing::Test {
 protected:
  PulseTest() {
    engine.CreateObject("Services")->AddComponent<Observer>();
    mark = engine.CreateObject("tfDone")->transform();
    Observer::Instance()->AddListener(
        EventsKey::BLOCK_CLICK, EventCallback::Make(nullptr, this, [this](const EventParam& p) {
          // A payload of another type gives null here and is kept as "not a flag", so it fails the
          // comparison instead of going unnoticed.
          const bool* allowed = ParamAs<bool>(p);
          blockPayloads.push_back(allowed ? (*allowed ? "true" : "false") : "not a flag");
          // Taken during the event itself, because the order of blocking and showing can't be told
          // afterwards.
          markActiveAtBlock = mark->gameObject()->activeSelf();
        }));
    // Hidden and shrunk, as a done mark waits between levels.
    mark->gameObject()->SetActive(false);
    mark->SetLocalScale({0.3f, 0.3f, 0.3f});
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
  }
  float scale() const { return mark->localScale().x; }

  Engine engine;
  Transform* mark = nullptr;
  std::vector<std::string> blockPayloads;
  bool markActiveAtBlock = true;
  int completions = 0;
  std::function<void()> count = [this] { ++completions; };
};

struct PulseCase {
  const char* name;
  std::function<Sequence(Transform*, std::function<void()>)> start;
  // A pulse has two halves, up to 1.2 and back to 1, so 30 here means a whole run of 60 frames or
  // 1 s.
  int halfFrames;        // frames of each half at 60 fps
  bool blocksClicks;
  bool startsAtOne;      // the mark is set to scale 1 first
};

// At 60 fps the halves of 30, 12 and 18 frames are 0.5 s, 0.2 s and 0.3 s; the last is the
// duration passed in explicitly.
const PulseCase kPulses[] = {
    {"win", &GameUltility::DoScaleYoyo, 30, true, true},
    {"wrong", &GameUltility::DoScaleYoyo2, 30, false, true},
    {"quick wrong", [](Transform* t, std::function<void()> f) { return GameUltility::DoQuickScaleYoyo(t, f); },
     12, false, false},
    {"number-grid wrong",
     [](Transform* t, std::function<void()> f) { return GameUltility::DoQuickScaleYoyo(t, f, 0.3f); }, 18,
     false, false},
};

TEST_F(PulseTest, EachPulseShowsTheMarkGrowsAndShrinksOnceAndCompletesOnce) {
  for (const PulseCase& c : kPulses) {
    SCOPED_TRACE(c.name);
    mark->gameObject()->SetActive(false);
    mark->SetLocalScale({1, 1, 1});
    // A pulse that resets the scale is given 0.3, so reading 1 right after the start proves the
    // reset. The quick ones start from the 1 set above.
    if (c.startsAtOne) mark->SetLocalScale({0.3f, 0.3f, 0.3f});
    completions = 0;
    blockPayloads.clear();

    c.start(mark, count);
    EXPECT_TRUE(mark->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    if (c.blocksClicks) {
      EXPECT_EQ(blockPayloads, std::vector<std::string>{"false"});
      EXPECT_FALSE(markActiveAtBlock) << "the buttons are blocked before the mark shows";
    } else {
      EXPECT_TRUE(blockPayloads.empty());
    }

    // In-quad: a quarter of the way at half of the first half.
    Run(c.halfFrames / 2);
    // 0.5 squared is 0.25, and a quarter of the 0.2 growth is 0.05.
    EXPECT_NEAR(scale(), 1.05f, 2e-3f);
    Run(c.halfFrames - c.halfFrames / 2);
    EXPECT_NEAR(scale(), 1.2f, 1e-3f);
    // Stops one frame short of the end. The next two frames cross it with one to spare for
    // rounding in the summed frame times.
    Run(c.halfFrames - 1);
    EXPECT_EQ(completions, 0);
    Run(2);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(scale(), 1.0f, 1e-4f);
    // Another second shows that the pulse neither loops nor completes twice.
    Run(60);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(PulseTest, RunsOnScaledGameTime) {
  engine.SetTimeScale(0.5f);
  GameUltility::DoScaleYoyo(mark, count);
  // 60 frames at half speed are 0.5 s of game time, so the pulse is only at its peak and has not
  // completed.
  Run(60);
  EXPECT_NEAR(scale(), 1.2f, 1e-3f);
  EXPECT_EQ(completions, 0);
  Run(61);
  EXPECT_EQ(completions, 1);
}

TEST_F(PulseTest, APulseRestartedHalfWayDropsTheFirstCompletionAndStartsFromOne) {
  int first = 0;
  GameUltility::DoScaleYoyo2(mark, [&] { ++first; });
  Run(20);
  ASSERT_GT(scale(), 1.0f);
  GameUltility::DoScaleYoyo2(mark, count);
  EXPECT_FLOAT_EQ(scale(), 1.0f);
  Run(30);
  EXPECT_NEAR(scale(), 1.2f, 1e-3f);
  // 20 + 30 + 40 frames go past the 60 at which the first pulse would have ended, so a zero in
  // first means its callback was dropped, not late. The restarted pulse has had 70 frames and is
  // done.
  Run(40);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(completions, 1);
}

TEST_F(PulseTest, AMarkThatDiesMidPulseNeverCallsBack) {
  GameUltility::DoScaleYoyo(mark, count);
  Run(10);
  engine.Destroy(mark->gameObject());
  // With the 10 frames before, this goes well past the 60 at which the pulse would have completed.
  Run(80);
  EXPECT_EQ(completions, 0);
}

TEST_F(PulseTest, AMissingMarkIsAnErrorThatBlocksNothing) {
  log::Capture capture;
  // A null mark gives back a sequence that is not active. The mark has to be checked before
  // BLOCK_CLICK is sent, since no later completion would follow the block.
  EXPECT_FALSE(GameUltility::DoScaleYoyo(nullptr, count).IsActive());
  EXPECT_FALSE(GameUltility::DoQuickScaleYoyo(nullptr, count).IsActive());
  EXPECT_TRUE(capture.Contains("DoScaleYoyo: the mark to pulse is missing"));
  EXPECT_TRUE(capture.Contains("DoQuickScaleYoyo: the mark to pulse is missing"));
  EXPECT_TRUE(blockPayloads.empty()) << "the buttons would stay blocked with no win to follow";
  Run(70);
  EXPECT_EQ(completions, 0);
}

TEST_F(PulseTest, WithoutAnEventBusTheWinPulseSaysSoAndStillReportsTheWin) {
  // Removes the bus the fixture made. The pulse can't block the buttons then, but it must still
  // run its 60 frames and complete.
  engine.Destroy(Observer::Instance()->gameObject());
  log::Capture capture;
  GameUltility::DoScaleYoyo(mark, count);
  EXPECT_TRUE(capture.Contains("no event bus"));
  Run(61);
  EXPECT_EQ(completions, 1);
}

TEST_F(PulseTest, DoneScalePopsWhenEnabledAndCallsItsCallbackSetMeanwhile) {
  GameObject* done = engine.CreateObject("Done");
  done->SetActive(false);
  auto* pop = done->AddComponent<DoneScale>();
  done->SetActive(true);  // no callback yet: the pop must not trip over that
  // Set after the pop began, so the callback has to be looked up when the pop ends, not when it
  // starts.
  pop->SetCallBack(count);
  Run(30);
  EXPECT_NEAR(done->transform()->localScale().x, 1.2f, 1e-3f);
  Run(31);
  EXPECT_EQ(completions, 1);

  // Enabling the object again plays a new pop, and the callback set earlier is still in place.
  done->SetActive(false);
  done->SetActive(true);
  Run(61);
  EXPECT_EQ(completions, 2);
}

TEST_F(PulseTest, DoneScaleWithoutACallbackPopsAndRemovedMidPopCallsNothing) {
  GameObject* done = engine.CreateObject("Done");
  auto* pop = done->AddComponent<DoneScale>();
  Run(61);
  EXPECT_NEAR(done->transform()->localScale().x, 1.0f, 1e-4f);
  done->SetActive(false);
  done->SetActive(true);
  pop->SetCallBack(count);
  Run(10);
  // Only the component goes. The object and its transform live on, so it is the component's
  // removal that must stop the callback.
  engine.Destroy(pop);
  Run(60);
  EXPECT_EQ(completions, 0);
}

// ---------------------------------------------------------------- delayed call

struct Owner : Component {};

TEST_F(PulseTest, DelayCallWaitsScaledTimeAndDiesWithItsOwnersTasks) {
  Owner* owner = engine.CreateObject("Owner")->AddComponent<Owner>();
  int calls = 0;
  GameUltility::DelayCall(owner, 0.5f, [&] { ++calls; });
  engine.SetTimeScale(0);
  Run(60);
  EXPECT_EQ(calls, 0);
  engine.SetTimeScale(1);
  // 31 frames are about 0.517 s, just past the 0.5 s delay; the 60 frames at time scale 0 counted
  // for nothing.
  Run(31);
  EXPECT_EQ(calls, 1);

  // This call is dropped by StopAllTasks and the next one by the owner's destruction. Either would
  // be due after about 6 frames, so 20 are enough to catch it.
  GameUltility::DelayCall(owner, 0.1f, [&] { ++calls; });
  owner->StopAllTasks();
  GameUltility::DelayCall(owner, 0.1f, [&] { ++calls; });
  engine.Destroy(owner->gameObject());
  Run(20);
  EXPECT_EQ(calls, 1);

  log::Capture capture;
  // Without an owner no task is started, and the returned handle says so by not running.
  EXPECT_FALSE(GameUltility::DelayCall(nullptr, 0.1f, [&] { ++calls; }).running());
  EXPECT_TRUE(capture.Contains("no live owner"));
}

}  // namespace
}  // namespace tw

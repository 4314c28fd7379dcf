// Timed tasks: game-time and real-time waits, frames, conditions, and the ways they stop.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/tasks/task.h"
#include "platform/tasks/task_scheduler.h"

namespace tw {
namespace {

// Starts coroutine tasks on a component, steps the engine by hand in frames of 1/60 s, and
// compares the frames on which the tasks resumed. The tasks append a word and the current frame
// number to their component's notes, so one comparison covers both order and timing. A task
// started between frames runs up to its first wait inside StartTask, before any frame. Handles and
// the scheduler's running count cover tasks that must leave no note.
constexpr float kFrame = 1.0f / 60;

struct Runner : Component {
  std::vector<std::string> notes;
  long long FrameNow() const { return static_cast<long long>(engine().time().frameCount); }
  void Note(const std::string& what) { notes.push_back(what + "@" + std::to_string(FrameNow())); }

  Task Scaled(float s) {
    co_await WaitSeconds{s};
    Note("scaled");
  }
  Task Real(float s) {
    co_await WaitRealSeconds{s};
    Note("real");
  }
  Task Frames(int n) {
    // The note comes before the wait, so Frames(3) notes on frames 0, 1 and 2, then ends silently
    // on frame 3.
    for (int i = 0; i < n; ++i) {
      Note("frame");
      co_await NextFrame{};
    }
  }
  // The task keeps only the pointer, so the flag must outlive the wait.
  Task Until(const bool* flag) {
    co_await WaitUntil{[flag] { return *flag; }};
    Note("until");
  }
  Task Child() {
    co_await WaitSeconds{0.1f};
    Note("child");
  }
  Task Parent() {
    // The parent resumes in the frame that ends the child, with no extra frame between them.
    co_await Child();
    Note("parent");
  }
  Task Failing() {
    // Waiting first moves the throw out of StartTask and into a later frame.
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }
  Task StopsItself() {
    StopAllTasks();
    Note("after stop");  // runs: a task stopping itself goes on to its next wait
    // The task is already stopped here, so this wait is never resumed.
    co_await NextFrame{};
    Note("never");
  }
};

class TaskTest : public ::testing::Test {
 protected:
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
  }
  using Notes = std::vector<std::string>;
  Engine engine;
  // Must stay below engine: members are initialised in declaration order, and this initialiser
  // uses it.
  Runner* runner = engine.CreateObject("runner")->AddComponent<Runner>();
};

TEST_F(TaskTest, GameTimeWaitsFreezeWithTheTimeScaleAndRealTimeWaitsDoNot) {
  engine.SetTimeScale(0);
  runner->StartTask(runner->Scaled(0.5f));
  runner->StartTask(runner->Real(0.5f));
  // 29 frames are about 0.483 s of real time, just short of 0.5 s.
  Run(29);
  EXPECT_TRUE(runner->notes.empty());
  Run(1);
  EXPECT_EQ(runner->notes, (Notes{"real@30"}));
  Run(100);
  EXPECT_EQ(runner->notes.size(), 1u);
  engine.SetTimeScale(1);
  Run(30);
  // Frames still count at time scale 0: 30 + 100 frozen frames + 30 running ones gives 160.
  EXPECT_EQ(runner->notes, (Notes{"real@30", "scaled@160"}));
  EXPECT_EQ(engine.tasks().runningCount(), 0u);
}

TEST_F(TaskTest, FrameAndConditionWaitsResumeOnLaterFrames) {
  bool flag = false;
  runner->StartTask(runner->Frames(3));  // its first step runs at once, outside any frame
  runner->StartTask(runner->Until(&flag));
  Run(5);
  // Set between frames 5 and 6, so the condition is first seen true on frame 6.
  flag = true;
  Run(1);
  Run(3);
  EXPECT_EQ(runner->notes, (Notes{"frame@0", "frame@1", "frame@2", "until@6"}));
}

TEST_F(TaskTest, ANestedTaskRunsInsideItsParent) {
  runner->StartTask(runner->Parent());
  Run(6);
  EXPECT_EQ(runner->notes, (Notes{"child@6", "parent@6"}));
}

TEST_F(TaskTest, DisablingTheOwnerStopsItsTasksForGood) {
  TaskHandle handle = runner->StartTask(runner->Scaled(0.2f));
  EXPECT_TRUE(handle.running());
  Run(5);
  runner->SetEnabled(false);
  EXPECT_FALSE(handle.running());
  runner->SetEnabled(true);
  // Far more than the 12 frames a 0.2 s wait needs, so a task that resumed on re-enabling would
  // leave its note.
  Run(30);
  EXPECT_TRUE(runner->notes.empty());

  TaskHandle other = runner->StartTask(runner->Scaled(0.2f));
  runner->gameObject()->SetActive(false);  // deactivating the object does the same
  EXPECT_FALSE(other.running());
  runner->gameObject()->SetActive(true);
  Run(30);
  EXPECT_TRUE(runner->notes.empty());
}

TEST_F(TaskTest, AnInactiveComponentStartsNoTask) {
  runner->SetEnabled(false);
  TaskHandle handle = runner->StartTask(runner->Scaled(0.1f));
  EXPECT_FALSE(handle.running());
  runner->SetEnabled(true);
  Run(10);
  EXPECT_TRUE(runner->notes.empty());
}

TEST_F(TaskTest, DestroyingTheOwnerEndsItsTasksWithoutResumingThem) {
  Runner* doomed = engine.CreateObject("doomed")->AddComponent<Runner>();
  TaskHandle handle = doomed->StartTask(doomed->Scaled(0.1f));
  // A control with the same wait, which shows that only the destroyed owner's task ended.
  runner->StartTask(runner->Scaled(0.1f));
  Run(2);
  engine.Destroy(doomed->gameObject());  // between frames: torn down at once
  EXPECT_FALSE(handle.running());
  Run(10);
  EXPECT_EQ(runner->notes, (Notes{"scaled@6"}));
  EXPECT_EQ(engine.tasks().runningCount(), 0u);
}

TEST_F(TaskTest, StopAllTasksStopsOnlyThatComponentsTasksAndStopTaskJustOne) {
  // A second Runner on the same object: tasks belong to the component, not to the object.
  Runner* neighbour = runner->gameObject()->AddComponent<Runner>();
  runner->StartTask(runner->Scaled(0.1f));
  TaskHandle real = runner->StartTask(runner->Real(0.1f));
  TaskHandle kept = neighbour->StartTask(neighbour->Scaled(0.1f));
  neighbour->StartTask(neighbour->Real(0.1f));
  // Frames has already noted frame 0 inside StartTask by the time StopTask ends it.
  neighbour->StopTask(neighbour->StartTask(neighbour->Frames(10)));  // only that one
  runner->StopAllTasks();
  EXPECT_FALSE(real.running());
  EXPECT_TRUE(kept.running());
  Run(10);
  EXPECT_TRUE(runner->notes.empty());
  EXPECT_EQ(neighbour->notes, (Notes{"frame@0", "scaled@6", "real@6"}));
}

TEST_F(TaskTest, ATaskMayStopItselfAndAFailingTaskIsLoggedAndEnds) {
  std::vector<std::string> errors;
  const int sink = log::AddSink([&](log::Level level, std::string_view text) {
    if (level == log::Level::Error) errors.emplace_back(text);
  });
  // Must start before the failing task, because its first step stops whatever the runner has
  // running.
  TaskHandle self = runner->StartTask(runner->StopsItself());
  TaskHandle failing = runner->StartTask(runner->Failing());
  EXPECT_FALSE(self.running());
  Run(3);
  // The sink refers to the local errors, so it goes before an ASSERT below can leave the test.
  log::RemoveSink(sink);
  EXPECT_EQ(runner->notes, (Notes{"after stop@0"}));
  EXPECT_FALSE(failing.running());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

}  // namespace
}  // namespace tw

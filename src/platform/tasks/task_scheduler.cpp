/*
 * Drives the coroutines: Start runs a task to its first wait, and Resume later continues those
 * whose wait has ended. Both go through Run, which resumes the innermost coroutine and cleans up
 * if the task ended or was stopped meanwhile. Kill frees the frames but leaves the entry in the
 * list, and Resume sweeps such entries out after its loop.
 */
#include "platform/tasks/task_scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/ref.h"
#include "platform/core/time.h"
#include "platform/log/log.h"

namespace tw {

namespace {
// Float sums of frame times drift; a wait of 1 s must end on the 60th frame at 60 fps.
constexpr double kTimeSlack = 1e-6;

std::string Describe(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "unknown error";
  }
}
}  // namespace

TaskScheduler::~TaskScheduler() {
  for (auto& s : tasks_)
    if (s->root) s->root.destroy();
}

TaskHandle TaskScheduler::Start(Task task, const Object* owner) {
  auto s = std::make_shared<TaskState>();
  s->id = nextId_++;
  s->time = &time_;
  s->root = task.release();
  if (!s->root) return {};
  s->current = s->root;
  s->root.promise().state = s.get();
  if (owner) {
    s->owner = owner->lifeToken();
    s->hasOwner = true;
  }
  // Listed before its first run, so a StopAll made from inside the task already finds it.
  tasks_.push_back(s);
  TaskHandle handle{s};
  Run(*s);
  return handle;
}

void TaskScheduler::Run(TaskState& s) {
  s.wait = WaitKind::None;
  s.running = true;
  s.current.resume();
  s.running = false;
  // A child's exception climbs through each awaiting parent, so one that nobody caught ends up in
  // the root's promise.
  if (s.root && s.root.promise().error) s.error = s.root.promise().error;
  if (s.error) {
    log::Error("timed task failed: {}", Describe(s.error));
    s.done = true;
  }
  if (s.done || s.stopped) Kill(s);
}

void TaskScheduler::Kill(TaskState& s) {
  s.stopped = true;
  // A task that stops itself keeps running to its next wait; its frame goes then.
  if (s.running || !s.root) return;
  // A child awaited as a temporary lives in its parent's frame, so destroying the root frees the
  // nested frames too.
  s.root.destroy();
  s.root = {};
  s.condition = nullptr;
}

void TaskScheduler::Stop(const TaskHandle& handle) {
  if (auto s = handle.state()) Kill(*s);
}

void TaskScheduler::StopAll(const Object* owner) {
  if (!owner) return;
  const auto& token = owner->lifeToken();
  for (auto& s : tasks_)
    if (s->hasOwner && !s->stopped && s->owner.lock() == token) Kill(*s);
}

void TaskScheduler::Resume() {
  // The count is taken first because resumed tasks may start others, which are appended beyond it.
  // That can also reallocate the vector, hence the index and the shared_ptr copy instead of
  // iterators or references.
  const std::size_t n = tasks_.size();
  for (std::size_t i = 0; i < n; ++i) {
    std::shared_ptr<TaskState> s = tasks_[i];
    if (s->done || s->stopped) continue;
    if (s->hasOwner) {
      auto token = s->owner.lock();
      if (!token || !token->object) {
        Kill(*s);
        continue;
      }
    }
    // A task that began waiting in frame 10 is first considered in frame 11.
    if (time_.frameCount <= s->waitFrame) continue;
    bool ready = false;
    switch (s->wait) {
      case WaitKind::None:
      case WaitKind::Frame: ready = true; break;
      case WaitKind::ScaledSeconds: ready = time_.time + kTimeSlack >= s->until; break;
      case WaitKind::RealSeconds: ready = time_.unscaledTime + kTimeSlack >= s->until; break;
      case WaitKind::Condition: ready = !s->condition || s->condition(); break;
    }
    if (ready && !s->stopped) Run(*s);
  }
  // Erasing waits until the loop is over so that the indexes stay valid.
  tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(),
                              [](auto& s) { return (s->done || s->stopped) && !s->root; }),
               tasks_.end());
}

std::size_t TaskScheduler::runningCount() const {
  return static_cast<std::size_t>(
      std::count_if(tasks_.begin(), tasks_.end(), [](auto& s) { return !s->done && !s->stopped; }));
}

}  // namespace tw

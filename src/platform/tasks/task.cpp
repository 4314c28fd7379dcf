/*
 * Defines how a coroutine gives up control: a wait records its kind and its end in the shared
 * TaskState for the scheduler to test, while a finished child resumes its parent directly.
 */
#include "platform/tasks/task.h"

#include "platform/core/time.h"

namespace tw {

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  if (p.continuation) {
    p.state->current = p.continuation;
    return p.continuation;
  }
  // Only the root has no continuation, so its end is the end of the whole task.
  p.state->done = true;
  return std::noop_coroutine();
}

void Task::Awaiter::await_resume() {
  // Rethrows inside the parent's frame, so the parent can catch a child's failure around its
  // co_await.
  if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

namespace {
void Suspend(Task::Handle h, WaitKind kind) {
  TaskState* s = h.promise().state;
  s->wait = kind;
  // The scheduler skips a task until the frame count passes this, so even a zero-second wait lasts
  // until the next frame.
  s->waitFrame = s->time->frameCount;
}
}  // namespace

void WaitSeconds::await_suspend(Task::Handle h) const noexcept {
  Suspend(h, WaitKind::ScaledSeconds);
  TaskState* s = h.promise().state;
  s->until = s->time->time + seconds;
}

void WaitRealSeconds::await_suspend(Task::Handle h) const noexcept {
  Suspend(h, WaitKind::RealSeconds);
  TaskState* s = h.promise().state;
  s->until = s->time->unscaledTime + seconds;
}

void NextFrame::await_suspend(Task::Handle h) const noexcept { Suspend(h, WaitKind::Frame); }

void WaitUntil::await_suspend(Task::Handle h) noexcept {
  Suspend(h, WaitKind::Condition);
  h.promise().state->condition = std::move(condition);
}

bool TaskHandle::running() const {
  auto s = state_.lock();
  return s && !s->done && !s->stopped;
}

}  // namespace tw

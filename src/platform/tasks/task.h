#pragma once
// Timed tasks: C++20 coroutines that wait in game time, real time, frames or conditions.
//
//   Task Blink(Image* img) {
//     for (;;) { img->SetEnabled(!img->enabled()); co_await WaitSeconds{0.5f}; }
//   }
//   StartTask(Blink(image));
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace tw {

struct TaskState;

/// A coroutine that the TaskScheduler drives. Lifetime: owns its frame until started;
/// a started task belongs to the scheduler and dies with its owner.
class Task {
 public:
  struct promise_type {
    TaskState* state = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    Task get_return_object() {
      return Task{std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Task() {
    if (handle_) handle_.destroy();
  }
  Handle release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  /// `co_await Child()` runs the child inside this task and resumes when it ends.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept;
    void await_resume();
  };
  Awaiter operator co_await() && { return Awaiter{handle_}; }

 private:
  Handle handle_;
};

enum class WaitKind { None, Frame, ScaledSeconds, RealSeconds, Condition };

/// The bookkeeping of one running task; shared with its handle so stops can be checked.
struct TaskState {
  std::uint64_t id = 0;
  const struct Time* time = nullptr;
  bool running = false;
  Task::Handle root;
  std::coroutine_handle<> current;
  std::weak_ptr<struct LifeToken> owner;
  bool hasOwner = false;
  WaitKind wait = WaitKind::None;
  std::int64_t waitFrame = 0;
  double until = 0;
  std::function<bool()> condition;
  bool done = false;
  bool stopped = false;
  std::exception_ptr error;
};

/// Waits this many seconds of scaled game time (frozen while timeScale is 0).
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Waits this many seconds of real time, whatever the time scale.
struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Waits for the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Waits until the condition holds; it is checked once a frame from the next frame on.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) noexcept;
  void await_resume() const noexcept {}
};

/// Names one started task, to stop it or ask whether it still runs.
class TaskHandle {
 public:
  TaskHandle() = default;
  explicit TaskHandle(std::weak_ptr<TaskState> s) : state_(std::move(s)) {}
  bool running() const;
  std::shared_ptr<TaskState> state() const { return state_.lock(); }

 private:
  std::weak_ptr<TaskState> state_;
};

template <class P>
std::coroutine_handle<> Task::Awaiter::await_suspend(std::coroutine_handle<P> parent) noexcept {
  TaskState* s = parent.promise().state;
  child.promise().state = s;
  child.promise().continuation = parent;
  s->current = child;
  return child;
}

}  // namespace tw

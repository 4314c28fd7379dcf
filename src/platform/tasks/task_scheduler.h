#pragma once
// TaskScheduler: resumes timed tasks once a frame, after Update.
#include <memory>
#include <vector>

#include "platform/tasks/task.h"

namespace tw {

class Object;
struct Time;

/// Lifetime: owned by the Engine.
class TaskScheduler {
 public:
  explicit TaskScheduler(const Time& time) : time_(time) {}
  ~TaskScheduler();

  /// Runs the task at once up to its first wait. With an owner, the task ends when
  /// the owner dies; components also stop their tasks when disabled.
  TaskHandle Start(Task task, const Object* owner);
  void Stop(const TaskHandle& handle);
  void StopAll(const Object* owner);
  /// Resumes every task whose wait is over; tasks started meanwhile wait for next frame.
  void Resume();
  std::size_t runningCount() const;
  const Time& time() const { return time_; }

 private:
  void Run(TaskState& s);
  void Kill(TaskState& s);
  const Time& time_;
  std::vector<std::shared_ptr<TaskState>> tasks_;
  std::uint64_t nextId_ = 1;
};

}  // namespace tw

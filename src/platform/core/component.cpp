/*
 * Turns changes of a component's enabled flag and its object's active state into paired Awake,
 * OnEnable and OnDisable calls, and ties timed tasks to that state. Activate and Deactivate may be
 * called repeatedly: awoken_ and enableNotified_ make the repeats harmless.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/tasks/task_scheduler.h"

namespace tw {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }

Engine& Component::engine() const { return gameObject_->engine(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyPending_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Only the flag changes here: EndBatch reads it later through Activate, and a pending destroy
  // runs Deactivate itself.
  if (!gameObject_ || gameObject_->pendingBatch_ || destroyPending_) return;
  if (!gameObject_->activeInHierarchy()) return;
  if (on)
    Activate();
  else
    Deactivate();
}

void Component::Activate() {
  if (!awoken_) {
    // Set before the call, so an Awake that switches the component off and on again does not run
    // twice.
    awoken_ = true;
    Awake();
  }
  // Awake may have deactivated the object, disabled or destroyed this component.
  if (enabled_ && !enableNotified_ && !destroyPending_ && gameObject_->activeInHierarchy()) {
    enableNotified_ = true;
    OnEnable();
    engine().QueueStart(this);
  }
}

void Component::Deactivate() {
  // Keeps OnDisable paired with OnEnable: a component that never got the one never gets the other.
  if (!enableNotified_) return;
  enableNotified_ = false;
  StopAllTasks();
  OnDisable();
}

TaskHandle Component::StartTask(Task task) {
  if (!isActiveAndEnabled()) {
    // The task would be stopped by the very disable that hides this component.
    log::Warn("timed task not started: {} on '{}' is inactive", TypeName(),
              gameObject_ ? gameObject_->Path() : std::string{});
    return {};
  }
  return engine().tasks().Start(std::move(task), this);
}

void Component::StopTask(const TaskHandle& handle) { engine().tasks().Stop(handle); }

void Component::StopAllTasks() {
  if (gameObject_) engine().tasks().StopAll(this);
}

}  // namespace tw

#pragma once
// BeaconManager: brings the analytics service up at start. It asks the service to check and
// repair its dependencies once a second until the service is available or a minute is up.
#include "game_core/singleton.h"
#include "platform/services/analytics_service.h"
#include "platform/tasks/task.h"
#include "platform/ui/ui_event.h"

namespace tw {

/// Lifetime: a Singleton service; the check loop is a timed task started on Start.
class BeaconManager : public Singleton<BeaconManager> {
 public:
  static constexpr const char* ClassName = "BeaconManager";

  DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
  bool isInitialized = false;
  /// Seconds between attempts.
  float callRate = 1.0f;
  /// The attempt budget.
  float maxTime = 60;
  /// Attempts made so far.
  float time = 0;

  /// Runs once, when the service first reports that it is available, after the remote
  /// settings were told to start their work.
  UiEvent onReady;

  void Start() override;
  std::string_view TypeName() const override { return ClassName; }

 private:
  Task CheckDependencies();
  void OnChecked(DependencyStatus status);
};

}  // namespace tw

#include "services/beacon_manager.h"

#include "game_core/remote_settings.h"
#include "platform/log/log.h"
#include "platform/services/service_kits.h"

namespace tw {

void BeaconManager::Start() {
  if (isRegistered()) StartTask(CheckDependencies());
}

Task BeaconManager::CheckDependencies() {
  ServiceKits* kits = ServiceKits::Find(engine());
  AnalyticsService* service = kits ? kits->analytics() : nullptr;
  if (!service) {
    log::Error("Could not resolve all Beacon dependencies: no analytics service is installed");
    co_return;
  }
  Ref<BeaconManager> self(this);
  while (!isInitialized && time < maxTime) {
    time += 1;
    // Requests may overlap; each completion is posted back to the main thread.
    service->CheckAndFixDependenciesAsync([self](DependencyStatus status) {
      if (BeaconManager* b = self.get()) b->OnChecked(status);
    });
    co_await WaitSeconds{callRate};
  }
}

void BeaconManager::OnChecked(DependencyStatus status) {
  dependencyStatus = status;
  if (status != DependencyStatus::Available) {
    log::Error("Could not resolve all Beacon dependencies: {}", DependencyStatusName(status));
    return;
  }
  // A check still pending when an earlier one succeeded must not start everything twice.
  if (isInitialized) return;
  log::Info("Beacon is ready!");
  isInitialized = true;
  if (ServiceKits* kits = ServiceKits::Find(engine()); kits && kits->analytics()) kits->analytics()->EnsureDefaultApp();
  if (RemoteSettings* remote = RemoteSettings::Instance()) remote->OnAnalyticsReady();
  onReady.Invoke();
}

}  // namespace tw

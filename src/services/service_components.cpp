#include "services/service_components.h"

#include "platform/content/component_type.h"
#include "services/ads_manager.h"
#include "services/analytics_manager.h"
#include "services/beacon_manager.h"

namespace tw {

void RegisterServiceComponents(ComponentRegistry& registry) {
  // The ad ids come from the environment or the settings file, never from a scene.
  ComponentType<AdsManager>(registry, AdsManager::ClassName);
  ComponentType<AnalyticsManager>(registry, AnalyticsManager::ClassName);
  ComponentType<BeaconManager>(registry, BeaconManager::ClassName)
      .Field("callRate", &BeaconManager::callRate)
      .Field("maxTime", &BeaconManager::maxTime);
}

}  // namespace tw

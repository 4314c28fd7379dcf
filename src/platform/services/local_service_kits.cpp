#include "platform/services/local_service_kits.h"

#include "platform/services/service_kits.h"
#include "platform/services/toast_overlay.h"

namespace tw {

LocalServiceKits InstallLocalServiceKits(Engine& engine, const std::filesystem::path& dataDir,
                                         const LocalAdSettings& ads, LocalAnalyticsOptions analytics) {
  LocalServiceKits out;
  auto queue = std::make_unique<LocalAnalytics>(dataDir, analytics);
  auto network = std::make_unique<LocalAdNetwork>(engine, ads);
  auto os = std::make_unique<LocalOsKit>();
  // Headless runs make it too: nothing is drawn, but tests and scenarios can read it.
  ToastOverlay& toasts = ToastOverlay::Of(engine);
  os->DrawToastsOn(&toasts);
  out = {network.get(), queue.get(), os.get(), &toasts};
  ServiceKits& kits = ServiceKits::Of(engine);
  kits.SetAnalytics(std::move(queue));
  kits.SetAds(std::move(network));
  kits.SetOs(std::move(os));
  return out;
}

}  // namespace tw

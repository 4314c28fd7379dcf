/*
 * Holds the engine's kits and shares its frame with them: BeginFrame gives analytics and
 * notifications a turn to deliver finished work. Of adds an empty holder on first use, so a getter
 * returns null until its kit is set.
 */
#include "platform/services/service_kits.h"

#include "platform/notifications/notification_center.h"
#include "platform/services/ad_network.h"
#include "platform/services/analytics_service.h"
#include "platform/services/os_kit.h"

namespace tw {

// Defined here, where the kit types are complete, as unique_ptr needs to delete them.
ServiceKits::ServiceKits() = default;
ServiceKits::~ServiceKits() = default;

ServiceKits& ServiceKits::Of(Engine& engine) {
  if (ServiceKits* kits = Find(engine)) return *kits;
  return *engine.AddSystem(std::make_unique<ServiceKits>());
}

void ServiceKits::SetAds(std::unique_ptr<AdNetwork> ads) { ads_ = std::move(ads); }
void ServiceKits::SetAnalytics(std::unique_ptr<AnalyticsService> analytics) { analytics_ = std::move(analytics); }
void ServiceKits::SetOs(std::unique_ptr<OsKit> os) { os_ = std::move(os); }
void ServiceKits::SetNotifications(std::unique_ptr<NotificationCenter> notifications) {
  notifications_ = std::move(notifications);
}

void ServiceKits::BeginFrame(Engine&) {
  // The cast gives null for no analytics or for one that is not a Pump, and both are skipped.
  if (auto* pump = dynamic_cast<Pump*>(analytics_.get())) pump->DeliverCompletions();
  if (notifications_) notifications_->DeliverCompletions();
}

std::string ServiceKits::Words(std::string_view key, std::string_view english) const {
  std::string words = textOf_ ? textOf_(key) : std::string();
  return words.empty() ? std::string(english) : words;
}

}  // namespace tw

#include "services/service_components.h"

#include "platform/content/component_type.h"
#include "platform/content/content_path.h"
#include "services/ads_manager.h"
#include "services/analytics_manager.h"
#include "services/beacon_manager.h"
#include "services/notification_manager.h"

namespace tw {

/// "config/notifications.json": a reminder configuration file, read and checked when the
/// scene that names it loads, so a broken entry fails there with the file and the field.
template <>
struct FieldTraits<std::shared_ptr<const NotificationConfig>> {
  using Stored = std::shared_ptr<const NotificationConfig>;
  static constexpr bool kIsReference = true;
  static Stored Parse(const ContentValue& v, const FieldContext& ctx) {
    const AssetPath file = ctx.ResolveAsset(v);
    try {
      return std::make_shared<const NotificationConfig>(LoadNotificationConfig(file.file, file.path, ContentRoot()));
    } catch (const NotificationConfigError& e) {
      ctx.Fail(e.what());
    }
  }
  static const Stored& Resolve(const Stored& s, const InstanceLinks&) { return s; }
};

void RegisterServiceComponents(ComponentRegistry& registry) {
  DefineNotiTypeNames();
  // The ad ids come from the environment or the settings file, never from a scene.
  ComponentType<AdsManager>(registry, AdsManager::ClassName);
  ComponentType<AnalyticsManager>(registry, AnalyticsManager::ClassName);
  ComponentType<BeaconManager>(registry, BeaconManager::ClassName)
      .Field("callRate", &BeaconManager::callRate)
      .Field("maxTime", &BeaconManager::maxTime);
  using N = NotificationManager;
  ComponentType<N>(registry, N::ClassName)
      .Field("data", &N::data)
      .Field("contents", &N::contents)
      .Field("channelId", &N::channelId)
      .Field("target12am", &N::target12am)
      .Field("target9pm", &N::target9pm)
      // Read-only: what the last planning run stored, for scenarios to read.
      .Getter("monthNoti", [](const N& n) { return n.monthNoti; })
      .Getter("yearNoti", [](const N& n) { return n.yearNoti; })
      .Getter("isInited", [](const N& n) { return n.isInited; });
}

}  // namespace tw

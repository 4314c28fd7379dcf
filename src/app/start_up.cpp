#include "app/start_up.h"

#include <chrono>
#include <memory>

#include "app/game_event_taps.h"
#include "game_core/application_events.h"
#include "game_core/core_services.h"
#include "game_core/ui_hooks.h"
#include "localisation/localisation_system.h"
#include "platform/content/content_path.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/notifications/delivery_choice.h"
#include "platform/notifications/notification_center.h"
#include "platform/os/device.h"
#include "platform/prefs/prefs.h"
#include "platform/services/local_service_kits.h"
#include "platform/services/remote_config.h"
#include "platform/services/service_kits.h"
#include "services/ads_settings.h"

namespace tw::app {

namespace {

DateTime DeviceNow(Engine& engine) {
  return std::chrono::floor<std::chrono::seconds>(Device::Of(engine).Now());
}

LocalAdSettings AdNetworkSettings(Engine& engine, const StartUpOptions& options) {
  // The ids stay with the ads service, which reads them itself; only the local network's
  // tuning is taken here.
  LocalAdSettings local = LoadAdsSettings().local;
  if (options.adsFromDevice) {
    const AdSettings& scripted = Device::Of(engine).adSettings();
    local.fill = scripted.fill;
    local.loadSeconds = scripted.loadSeconds;
    local.videoSeconds = scripted.videoSeconds;
  }
  return local;
}

// Looked up at each use: a test may swap the kit after start-up.
LocalAdNetwork* InstalledLocalAds(Engine& engine) {
  ServiceKits* installed = ServiceKits::Find(engine);
  return installed ? dynamic_cast<LocalAdNetwork*>(installed->ads()) : nullptr;
}

// A store or a machine that cannot keep reminders costs the player reminders, not the game.
void InstallNotifications(Engine& engine, const std::filesystem::path& dataDir, const StartUpOptions& options) {
  try {
    auto center = std::make_unique<NotificationCenter>(
        dataDir, ChooseNotificationDelivery({.headless = options.headless, .program = {}, .dataDir = dataDir}));
    center->SetOpenedFromNotification(options.fromNotification);
    ServiceKits::Of(engine).SetNotifications(std::move(center));
  } catch (const NotificationError& e) {
    log::Error("{}; the game plans no reminders", e.what());
  }
}

void ConnectLifecycle(Engine& engine) {
  AppLifecycle& lifecycle = Device::Of(engine).lifecycle();
  lifecycle.Add(AppLifecycle::Kind::Pause, [&engine](bool paused) { SendApplicationPause(engine, paused); });
  lifecycle.Add(AppLifecycle::Kind::Focus, [&engine](bool focused) { SendApplicationFocus(engine, focused); });
  lifecycle.Add(AppLifecycle::Kind::Quit, [&engine](bool) { SendApplicationQuit(engine); });
}

}  // namespace

void StartUp(Engine& engine, const StartUpOptions& options) {
  if (CoreServices::Attached(engine)) return;
  PrefsStore& store = Prefs::Of(engine).store();
  auto remote = std::make_unique<LocalRemoteConfig>(ContentRoot() / "config/remote_config.json", 0,
                                                    [&engine] { return DeviceNow(engine); });
  CoreServices& core = CoreServices::AttachShared(engine, store, std::move(remote));
  core.keepLog = options.keepLog;
  core.SetClock([&engine] { return DeviceNow(engine); });

  const LocalServiceKits kits =
      InstallLocalServiceKits(engine, store.path().parent_path(), AdNetworkSettings(engine, options));
  // One answer to "is there a network": the device's, which a scenario switches.
  kits.os->ReadReachabilityFrom([&engine] { return Device::Of(engine).network().reachability(); });
  UiHooks::Of(engine).isOnline = [&engine] { return Device::Of(engine).online(); };
  Device::Of(engine).SetAdCloser([&engine] {
    if (LocalAdNetwork* local = InstalledLocalAds(engine)) local->CloseAd();
  });
  // As a phone's back button on a full-screen video: it closes the video, early if so.
  UiHooks::Of(engine).backKeyOverViews = [&engine] {
    LocalAdNetwork* local = InstalledLocalAds(engine);
    return local && local->CloseAd();
  };

  InstallNotifications(engine, store.path().parent_path(), options);

  // Toasts and the video's card speak the player's language.
  ServiceKits::Of(engine).SetTextLookup([](std::string_view key) { return LocalisedOr(key, ""); });

  ConnectLifecycle(engine);
  ConnectGameEventTaps(engine, kits);
}

}  // namespace tw::app

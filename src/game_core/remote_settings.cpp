/*
 * Puts a usable loading time in place from the preferences store first, then starts an
 * asynchronous fetch whose end may replace it in memory and in the store. The fetch task's own
 * result is only logged; the branch that follows depends on the last fetch status the service
 * reports. A failed, throttled, pending or unusable fetch leaves the cached number standing.
 */
#include "game_core/remote_settings.h"

#include <cmath>
#include <limits>

#include "game_core/core_services.h"
#include "platform/log/log.h"
#include "platform/services/remote_config.h"

namespace tw {

void RemoteSettings::OnAnalyticsReady() {
  CoreServices& services = CoreServices::Of(engine());
  time_load_startapp = services.prefs().GetInt(kTimeLoadStartApp, kStoredDefault);
  RemoteConfigService* remote = services.remoteConfig();
  if (!remote) {
    log::Error("no remote configuration service: '{}' stays at the cached {}", kTimeLoadStartApp,
               time_load_startapp);
    return;
  }
  // The default is the number just read from the store, so this must follow the GetInt above.
  remote->SetDefaults({{std::string(kTimeLoadStartApp), std::to_string(time_load_startapp)}});
  log::Info("RemoteConfig configured and ready!");
  log::Info("Fetching data...");
  // The callback outlives this call, so it holds a Ref and tests it: a fetch that ends after this
  // object has died is dropped.
  Ref<RemoteSettings> self(this);
  remote->FetchAsync([self](FetchTaskResult result) {
    if (RemoteSettings* s = self.get()) s->OnFetchDone(result);
  });
}

void RemoteSettings::OnFetchDone(FetchTaskResult result) {
  switch (result) {
    case FetchTaskResult::Canceled: log::Info("Fetch canceled."); break;
    case FetchTaskResult::Faulted: log::Info("Fetch encountered an error."); break;
    case FetchTaskResult::Completed: log::Info("Fetch completed successfully!"); break;
  }
  CoreServices& services = CoreServices::Of(engine());
  RemoteConfigService& remote = *services.remoteConfig();
  const FetchInfo info = remote.Info();
  switch (info.lastFetchStatus) {
    case LastFetchStatus::Success: {
      remote.ActivateFetched();
      log::Info("Remote data loaded and ready (last fetch time {}).", FormatDateTime(info.fetchTime));
      const auto value = remote.GetValue(kTimeLoadStartApp);
      const auto number = value ? value->AsNumber() : std::nullopt;
      // Rounds toward zero, so 7.9 becomes 7 and -0.5 becomes 0. The range is tested on the double
      // because casting one outside int's range is undefined.
      const double whole = number ? std::trunc(*number) : 0;
      if (!number || whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) {
        log::Error("remote '{}' = '{}' is not a whole number of seconds; the cached {} stays", kTimeLoadStartApp,
                   value ? value->text : "", time_load_startapp);
        return;
      }
      time_load_startapp = static_cast<int>(whole);
      // Stored so that the next OnAnalyticsReady starts from this number, even if its own fetch
      // fails.
      services.prefs().SetInt(kTimeLoadStartApp, time_load_startapp);
      return;
    }
    case LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
        log::Info("Fetch throttled until {}", FormatDateTime(info.throttledEndTime));
      else
        log::Info("Fetch failed for unknown reason");
      return;
    case LastFetchStatus::Pending: log::Info("Latest Fetch call still pending."); return;
  }
}

}  // namespace tw

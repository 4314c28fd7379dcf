#pragma once
// RemoteSettings: the loading hold time "time_load_startapp", cached in the preferences
// store and refreshed from remote configuration.
#include <string_view>

#include "game_core/singleton.h"

namespace tw {

enum class FetchTaskResult;

/// Lifetime: a Singleton service, so a fetch that ends after the loading scene is gone
/// still reaches the store.
class RemoteSettings : public Singleton<RemoteSettings> {
 public:
  static constexpr const char* ClassName = "RemoteSettings";
  static constexpr std::string_view kTimeLoadStartApp = "time_load_startapp";
  /// The cached value when the store holds none yet.
  static constexpr int kStoredDefault = 6;

  /// Whole seconds; 0 until the store has been read.
  int time_load_startapp = 0;

  /// The analytics service is ready: read the cached value and fetch a fresh one.
  void OnAnalyticsReady();
  std::string_view TypeName() const override { return ClassName; }

 private:
  void OnFetchDone(FetchTaskResult result);
};

}  // namespace tw

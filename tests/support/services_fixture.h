#pragma once
// A UI world with the local service kits installed in a fresh data folder, and helpers that
// run it by game seconds.
#include <string>

#include "platform/services/local_service_kits.h"
#include "services/ads_settings.h"
#include "support/temp_dir.h"
#include "support/ui_test_scene.h"

namespace tw::test {

// Well-formed ids of the test's own; nothing of the shipped settings file.
inline const std::string kTestSdkKey = std::string(40, 'K') + "-_" + std::string(44, '7');
inline const std::string kTestUnitId = "0123456789abcdef";

inline AdsSettings ValidAdsSettings() {
  AdsSettings s;
  s.sdkKey = Secret(kTestSdkKey);
  s.rewardedAdUnitId = Secret(kTestUnitId);
  return s;
}

class ServicesWorld {
 public:
  explicit ServicesWorld(LocalAdSettings ads = {}, LocalAnalyticsOptions analytics = {})
      : kits(InstallLocalServiceKits(ui.engine, dir.path(), ads, analytics)) {}

  static constexpr float kFrame = 1.0f / 60;
  /// Runs whole frames for about `seconds` of real (and, at time scale 1, game) time.
  void RunSeconds(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) ui.engine.Frame(kFrame);
  }
  double now() const { return ui.engine.time().unscaledTime; }

  TempDir dir;
  UiTestScene ui;
  LocalServiceKits kits;
};

}  // namespace tw::test

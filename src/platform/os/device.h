#pragma once
// Device: the phone as the game sees it — the local clock, network reachability, the app's
// pause / focus / quit events, random numbers, and the settings of the local ad network.
// Real runs get the system's clock and network; headless runs script all of it.
#include <functional>
#include <memory>

#include "platform/ads/ad_settings.h"
#include "platform/core/engine.h"
#include "platform/math/random.h"
#include "platform/os/app_lifecycle.h"
#include "platform/os/clock.h"
#include "platform/os/reachability.h"

namespace tw {

/// Lifetime: an engine system, owned by the Engine; added on first use by Of().
class Device final : public EngineSystem {
 public:
  Device();
  ~Device() override;
  static Device& Of(Engine& engine);

  Clock& clock() { return *clock_; }
  LocalTime Now() const { return clock_->Now(); }
  void SetClock(std::unique_ptr<Clock> clock);

  Reachability& network() { return *network_; }
  bool online() const { return network_->online(); }
  void SetNetwork(std::unique_ptr<Reachability> network);

  AppLifecycle& lifecycle() { return lifecycle_; }
  Random& random() { return random_; }

  AdSettings& adSettings() { return ads_; }
  /// The ad service registers how to close the ad on screen before its reward (a player's
  /// back or close button); an empty function unregisters.
  void SetAdCloser(std::function<void()> close) { closeAd_ = std::move(close); }
  /// False when no ad service has registered a closer.
  bool CloseShowingAd();

 private:
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Reachability> network_;
  AppLifecycle lifecycle_;
  Random random_;
  AdSettings ads_;
  std::function<void()> closeAd_;
};

}  // namespace tw

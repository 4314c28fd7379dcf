/*
 * Keeps an engine's one Device, made on first request, and its replaceable clock and network.
 */
#include "platform/os/device.h"

namespace tw {

Device::Device() : clock_(std::make_unique<SystemClock>()), network_(std::make_unique<SystemReachability>()) {}

Device::~Device() = default;

Device& Device::Of(Engine& engine) {
  if (auto* d = engine.GetSystem<Device>()) return *d;
  return *engine.AddSystem(std::make_unique<Device>());
}

void Device::SetClock(std::unique_ptr<Clock> clock) {
  // Null is ignored, so Now() can dereference clock_ unchecked.
  if (clock) clock_ = std::move(clock);
}

void Device::SetNetwork(std::unique_ptr<Reachability> network) {
  if (network) network_ = std::move(network);
}

bool Device::CloseShowingAd() {
  if (!closeAd_) return false;
  // Calls a copy, since the closer may replace or clear closeAd_ while it runs.
  std::function<void()> close = closeAd_;
  close();
  return true;
}

}  // namespace tw

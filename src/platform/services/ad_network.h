#pragma once
// AdNetwork: what the game needs of an ad mediation kit with rewarded video, and nothing
// more. The kit calls back on the game's main thread, from the engine's frame.
#include <functional>
#include <string>
#include <string_view>

namespace tw {

/// What the kit tells about the ad a callback concerns.
struct AdInfo {
  std::string networkName;
  std::string placement;
  double revenue = 0;
};

struct AdError {
  enum class Code { NoFill, NetworkError, NotReady, Internal };
  Code code = Code::Internal;
  std::string message;
};

struct AdReward {
  std::string label;
  int amount = 0;
};

/// The eight rewarded-ad callbacks. Each gets the ad unit id the ad was asked for; the id
/// is a setting and must not be logged by a handler.
struct RewardedAdCallbacks {
  std::function<void(const std::string& unitId, const AdInfo&)> onLoaded;
  std::function<void(const std::string& unitId, const AdError&)> onLoadFailed;
  std::function<void(const std::string& unitId, const AdInfo&)> onDisplayed;
  std::function<void(const std::string& unitId, const AdError&, const AdInfo&)> onDisplayFailed;
  std::function<void(const std::string& unitId, const AdInfo&)> onClicked;
  std::function<void(const std::string& unitId, const AdInfo&)> onHidden;
  std::function<void(const std::string& unitId, const AdReward&, const AdInfo&)> onReceivedReward;
  std::function<void(const std::string& unitId, const AdInfo&)> onRevenuePaid;
};

/// Lifetime: owned by ServiceKits for the whole run; main thread only.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  /// The key is kept by the kit and never reported back, logged or shown.
  virtual void SetSdkKey(std::string key) = 0;
  /// Starts initialising; `onInitialized` runs once, later, when the kit is ready.
  virtual void Initialize(std::function<void()> onInitialized) = 0;
  virtual bool IsInitialized() const = 0;
  /// Replaces the rewarded callbacks (an empty set unsubscribes).
  virtual void SetRewardedCallbacks(RewardedAdCallbacks callbacks) = 0;
  virtual void LoadRewardedAd(const std::string& unitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& unitId) const = 0;
  virtual void ShowRewardedAd(const std::string& unitId, std::string_view placement = {}) = 0;
};

}  // namespace tw

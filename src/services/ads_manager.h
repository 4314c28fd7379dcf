#pragma once
// AdsManager: the one place that talks to the ad network. It keeps a rewarded ad loaded,
// retrying failed loads with a growing back-off, shows it on request and calls back the
// code that asked once the reward is earned. Without an ad ready it tells the player so.
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/services/ad_network.h"
#include "platform/tasks/task.h"
#include "services/ads_settings.h"

namespace tw {

class OsKit;

/// Lifetime: one per process, on an object that survives scene loads; a later copy
/// destroys its own object. It finds the ad network and the OS through ServiceKits.
/// Not a Singleton<T> service: it keeps a static instance of its own.
class AdsManager : public Component {
 public:
  static constexpr const char* ClassName = "AdsManager";
  static constexpr const char* kAdsNotReady = "Ads not ready yet!";
  static constexpr const char* kNoInternet = "No internet connection!";

  /// Reads its ids from the environment or the content's settings file on creation.
  AdsManager() = default;
  /// Takes the ids it is given (the runner, tests).
  explicit AdsManager(AdsSettings settings) : settings_(std::move(settings)), settingsGiven_(true) {}

  /// The registered manager, or null (before creation, or after its engine ended).
  static AdsManager* instance();
  /// The reward callback of the rewarded ad last shown.
  static std::function<void()> actionRewarded;
  /// The placement named by the last ShowRewardVideo call.
  static std::string rewardAdsPosition;

  /// 0.2 s of real time, made on creation: the pause between the reward and its callback.
  WaitRealSeconds waitRewarded{0};
  /// Consecutive failed loads; a successful load resets it.
  int rewardedRetryAttempt = 0;

  /// Shows a rewarded ad if one is ready; `actionDone` runs 0.2 s of real time after the
  /// reward is earned, and never if the ad is closed early or none was ready.
  void ShowRewardVideo(std::function<void()> actionDone, std::string position);
  /// The same, with a callback that is dropped if `owner` is gone by the time it is due.
  void ShowRewardVideo(Object* owner, std::function<void()> actionDone, std::string position);
  /// A short system toast.
  void ShowMessage(const std::string& msg);
  /// Whether the device has any network reachability.
  bool CheckInternet() const;
  /// Initialises the network again if it is online and not initialised, then asks for an ad.
  void TryInitAndRequestAd();
  /// Asks for a rewarded ad if the network is initialised and none is ready.
  void LoadRewardedAd();

  /// Seconds before the next load after `attempt` failures in a row: 2, 4, ... 64, 64.
  static float RetryDelaySeconds(int attempt);
  /// Whether the ids were good and the network is there; false means ads are off.
  bool adsOn() const { return adsOn_; }

  // The network's rewarded-ad callbacks.
  void RewardedOnAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void RewardedOnAdLoadFailedEvent(const std::string& adUnitId, const AdError& errorInfo);
  void RewardedOnAdDisplayedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void RewardedOnAdDisplayFailedEvent(const std::string& adUnitId, const AdError& errorInfo, const AdInfo& adInfo);
  void RewardedOnAdClickedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void RewardedOnAdHiddenEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void RewardedOnAdReceivedRewardEvent(const std::string& adUnitId, const AdReward& reward, const AdInfo& adInfo);
  void RewardedOnAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);

  void Awake() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return ClassName; }

 private:
  AdNetwork* network() const;
  OsKit* os() const;
  /// The toast's words in the player's language.
  std::string Words(std::string_view key, std::string_view english) const;
  void StartNetwork();
  void OnSdkInitialized();
  /// Calls LoadRewardedAd after `seconds` of game time.
  void LoadRewardedAdAfter(float seconds);
  Task LoadLater(float seconds);
  Task PayReward();

  AdsSettings settings_;
  bool settingsGiven_ = false;
  bool adsOn_ = false;
};

}  // namespace tw

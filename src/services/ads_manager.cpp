/*
 * Keeps a rewarded ad loaded and pays the caller's callback once the network reports a reward.
 * Awake claims the single registration, checks the settings and starts the network; when that is
 * initialised, the event handlers are bound and the first load is scheduled. From then on the
 * events drive the loading: a failure retries with a growing delay, and a display or a close
 * schedules the next load. ShowRewardVideo stores the callback in static state, where the reward
 * event finds it, so one callback is pending at a time.
 */
#include "services/ads_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/services/os_kit.h"
#include "platform/services/service_kits.h"

namespace tw {
namespace {

Ref<AdsManager> registered;

// Delays of the network's lifecycle, in game seconds.
constexpr float kFirstLoadDelay = 0.3f;
constexpr float kReloadDelay = 0.5f;
constexpr float kRewardDelayRealSeconds = 0.2f;
// Caps the retry delay at 2^6 = 64 seconds.
constexpr int kMaxBackOffExponent = 6;

}  // namespace

std::function<void()> AdsManager::actionRewarded;
std::string AdsManager::rewardAdsPosition;

// A manager already marked destroyed counts as none, even while the Ref still finds it.
AdsManager* AdsManager::instance() {
  AdsManager* m = registered.get();
  return m && !m->isDestroyed() ? m : nullptr;
}

// Doubles per attempt: 1 gives 2 seconds, 3 gives 8, and 6 or more gives 64. A negative attempt
// counts as 0 and gives 1 second.
float AdsManager::RetryDelaySeconds(int attempt) {
  return static_cast<float>(std::exp2(std::min(kMaxBackOffExponent, std::max(attempt, 0))));
}

AdNetwork* AdsManager::network() const {
  ServiceKits* kits = ServiceKits::Find(engine());
  return kits ? kits->ads() : nullptr;
}

std::string AdsManager::Words(std::string_view key, std::string_view english) const {
  ServiceKits* kits = ServiceKits::Find(engine());
  return kits ? kits->Words(key, english) : std::string(english);
}

OsKit* AdsManager::os() const {
  ServiceKits* kits = ServiceKits::Find(engine());
  return kits ? kits->os() : nullptr;
}

void AdsManager::Awake() {
  // A later manager, such as one brought by a reloaded scene, removes its own object and leaves
  // before it touches the registration or the network.
  if (AdsManager* first = instance(); first && first != this) {
    engine().Destroy(gameObject());
    return;
  }
  registered = this;
  // The topmost ancestor is the one kept across scenes, because a child would be destroyed along
  // with its parent.
  GameObject* root = gameObject();
  while (root->parent()) root = root->parent();
  engine().DontDestroyOnLoad(root);
  waitRewarded = WaitRealSeconds{kRewardDelayRealSeconds};

  // Settings handed over beforehand win over the loaded ones.
  if (!settingsGiven_) settings_ = LoadAdsSettings();
  // One line, naming the setting and never its value; the rest of the game plays on.
  if (!settings_.valid()) {
    log::Warn("Rewarded ads are off: {}", settings_.problem);
    return;
  }
  if (!network()) {
    log::Warn("Rewarded ads are off: no ad network is installed");
    return;
  }
  // Set before the network starts, since LoadRewardedAd does nothing while it is false.
  adsOn_ = true;
  StartNetwork();
}

void AdsManager::OnDestroy() {
  // A duplicate removed in Awake also ends up here and must not clear the callbacks of the
  // registered manager.
  if (registered.get() != this) return;
  // A callback that outlived its manager could reach objects of a finished game.
  actionRewarded = nullptr;
  if (AdNetwork* n = network()) n->SetRewardedCallbacks({});
}

void AdsManager::StartNetwork() {
  AdNetwork* n = network();
  n->SetSdkKey(settings_.sdkKey.reveal());
  // Initialisation can finish after the manager is gone, so the callback holds a Ref and then does
  // nothing.
  Ref<AdsManager> self(this);
  n->Initialize([self] {
    if (AdsManager* m = self.get()) m->OnSdkInitialized();
  });
}

void AdsManager::OnSdkInitialized() {
  Ref<AdsManager> self(this);
  // Wraps a member function as a callback that forwards whatever arguments the event has and drops
  // the call once the manager no longer exists.
  auto bind = [self](auto method) {
    return [self, method](const auto&... args) {
      if (AdsManager* m = self.get()) (m->*method)(args...);
    };
  };
  RewardedAdCallbacks c;
  c.onLoaded = bind(&AdsManager::RewardedOnAdLoadedEvent);
  c.onLoadFailed = bind(&AdsManager::RewardedOnAdLoadFailedEvent);
  c.onDisplayed = bind(&AdsManager::RewardedOnAdDisplayedEvent);
  c.onDisplayFailed = bind(&AdsManager::RewardedOnAdDisplayFailedEvent);
  c.onClicked = bind(&AdsManager::RewardedOnAdClickedEvent);
  c.onHidden = bind(&AdsManager::RewardedOnAdHiddenEvent);
  c.onReceivedReward = bind(&AdsManager::RewardedOnAdReceivedRewardEvent);
  c.onRevenuePaid = bind(&AdsManager::RewardedOnAdRevenuePaidEvent);
  // Installed before the first load is scheduled, so the outcome of that load is heard.
  network()->SetRewardedCallbacks(std::move(c));
  LoadRewardedAdAfter(kFirstLoadDelay);
}

void AdsManager::ShowRewardVideo(std::function<void()> actionDone, std::string position) {
  rewardAdsPosition = std::move(position);
  AdNetwork* n = network();
  const std::string& unit = settings_.rewardedAdUnitId.reveal();
  // The callback is stored only when an ad can be shown, and before the show call, so an event
  // raised during that call finds it. A refused request drops its own callback without calling it.
  if (adsOn_ && n && n->IsRewardedAdReady(unit)) {
    actionRewarded = std::move(actionDone);
    n->ShowRewardedAd(unit, rewardAdsPosition);
    return;
  }
  ShowMessage(Words("toast_ads_not_ready", kAdsNotReady));
  if (!CheckInternet()) ShowMessage(Words("toast_no_internet", kNoInternet));
}

// The owner is checked when the reward is paid, not when the ad is asked for. Everything else goes
// through the overload above.
void AdsManager::ShowRewardVideo(Object* owner, std::function<void()> actionDone, std::string position) {
  Ref<Object> guard(owner);
  ShowRewardVideo(
      [guard, done = std::move(actionDone)] {
        if (guard && done) done();
      },
      std::move(position));
}

void AdsManager::ShowMessage(const std::string& msg) {
  if (OsKit* o = os()) o->ShowToast(msg);
  else log::Warn("toast without an OS kit: {}", msg);
}

// Without an OS kit the game counts as offline.
bool AdsManager::CheckInternet() const {
  OsKit* o = os();
  return o && o->online();
}

void AdsManager::TryInitAndRequestAd() {
  AdNetwork* n = network();
  if (!adsOn_ || !n) return;
  // If initialisation is still pending after this, the load below returns early, and
  // OnSdkInitialized schedules one of its own.
  if (CheckInternet() && !n->IsInitialized()) StartNetwork();
  LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() {
  AdNetwork* n = network();
  if (!adsOn_ || !n || !n->IsInitialized()) return;
  const std::string& unit = settings_.rewardedAdUnitId.reveal();
  // Several events may schedule a load for the same ad, so one that is already ready is not
  // requested again.
  if (!n->IsRewardedAdReady(unit)) n->LoadRewardedAd(unit);
}

void AdsManager::LoadRewardedAdAfter(float seconds) { StartTask(LoadLater(seconds)); }

// The conditions are tested after the wait, inside LoadRewardedAd, so the state at that moment
// decides.
Task AdsManager::LoadLater(float seconds) {
  co_await WaitSeconds{seconds};
  LoadRewardedAd();
}

void AdsManager::RewardedOnAdLoadedEvent(const std::string&, const AdInfo&) { rewardedRetryAttempt = 0; }

void AdsManager::RewardedOnAdLoadFailedEvent(const std::string&, const AdError&) {
  // Counted before the delay is computed, so the first failure waits 2 seconds and the second 4. A
  // successful load sets the count back to 0.
  ++rewardedRetryAttempt;
  LoadRewardedAdAfter(RetryDelaySeconds(rewardedRetryAttempt));
}

void AdsManager::RewardedOnAdDisplayedEvent(const std::string&, const AdInfo&) { LoadRewardedAdAfter(kReloadDelay); }

void AdsManager::RewardedOnAdDisplayFailedEvent(const std::string&, const AdError&, const AdInfo&) {
  LoadRewardedAdAfter(kReloadDelay);
}

void AdsManager::RewardedOnAdClickedEvent(const std::string&, const AdInfo&) { log::Debug("Rewarded ad clicked"); }

void AdsManager::RewardedOnAdHiddenEvent(const std::string&, const AdInfo&) { LoadRewardedAdAfter(kReloadDelay); }

void AdsManager::RewardedOnAdReceivedRewardEvent(const std::string&, const AdReward&, const AdInfo&) {
  // With no callback stored, a reward starts no task.
  if (actionRewarded) StartTask(PayReward());
}

void AdsManager::RewardedOnAdRevenuePaidEvent(const std::string&, const AdInfo&) {}

Task AdsManager::PayReward() {
  // Waits in real time, unlike the load delays, which run on game time.
  co_await waitRewarded;
  // The callback is not cleared: the next successful show replaces it before any reward.
  // A copy, so that a callback which asks for the next ad may replace the stored one.
  if (std::function<void()> action = actionRewarded) action();
}

}  // namespace tw

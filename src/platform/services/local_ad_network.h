#pragma once
// LocalAdNetwork: an ad network that works offline. Loads take a set time and may fail or
// find no ad; a shown ad is a full-screen rewarded "video" drawn in the game's own window,
// with a countdown and a close button. Everything runs on real time, as a phone's ad
// overlay ignores the game's time scale.
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "platform/core/ref.h"
#include "platform/services/ad_network.h"

namespace tw {

class Engine;
class GameObject;
class LocalAdDriver;
class Text;

struct LocalAdSettings {
  /// Whether a load finds an ad at all.
  bool fill = true;
  /// Real seconds a load takes before it reports.
  float loadSeconds = 0.5f;
  /// Real seconds of video before the reward is earned.
  float videoSeconds = 5;
  /// Chance in [0, 1] that a load fails with a network error.
  double failureRate = 0;
  /// Seeds the failure draws, so a run can be repeated exactly.
  std::uint32_t seed = 1;
  /// Real seconds the finished video stays up before it closes by itself.
  float closeAfterRewardSeconds = 1;
};

/// One thing the network did, for whoever watches the run (the scenario runner).
struct AdStep {
  /// "init", "load", "loaded", "load_failed", "displayed", "display_failed", "clicked",
  /// "reward", "revenue", "hidden".
  std::string kind;
  std::string placement;
};

/// Lifetime: created with its engine and destroyed before it or with it; it keeps one
/// object in the engine's persistent scene that runs its timers and holds the overlay.
class LocalAdNetwork final : public AdNetwork {
 public:
  LocalAdNetwork(Engine& engine, LocalAdSettings settings);
  ~LocalAdNetwork() override;
  LocalAdNetwork(const LocalAdNetwork&) = delete;
  LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

  void SetSdkKey(std::string key) override { sdkKey_ = std::move(key); }
  void Initialize(std::function<void()> onInitialized) override;
  bool IsInitialized() const override { return initialized_; }
  void SetRewardedCallbacks(RewardedAdCallbacks callbacks) override { callbacks_ = std::move(callbacks); }
  void LoadRewardedAd(const std::string& unitId) override;
  bool IsRewardedAdReady(const std::string& unitId) const override;
  void ShowRewardedAd(const std::string& unitId, std::string_view placement = {}) override;

  /// The player's close button: ends the showing ad, with no reward if it has not been
  /// earned yet. False when no ad is showing.
  bool CloseAd();
  /// The player taps the video itself.
  bool ClickAd();
  bool showing() const { return show_.active; }
  /// Whole seconds left on the countdown label (0 once the reward is earned).
  int secondsLeft() const;
  /// The overlay's canvas object, which holds the video, while an ad shows; else null.
  GameObject* overlay() const;
  const LocalAdSettings& settings() const { return settings_; }
  void SetSettings(const LocalAdSettings& settings);

  void SetStepListener(std::function<void(const AdStep&)> listener) { listener_ = std::move(listener); }

 private:
  friend class LocalAdDriver;
  struct Unit {
    bool loading = false;
    bool ready = false;
  };
  struct Show {
    bool active = false;
    bool rewarded = false;
    std::string unitId;
    std::string placement;
    double startedAt = 0;   // real seconds
    double rewardedAt = 0;
  };
  void FinishLoad(const std::string& unitId);
  void Tick(double now);
  void Close();
  void BuildOverlay();
  void Report(const char* kind, const std::string& placement = {});
  AdInfo Info() const;
  std::string Words(std::string_view key, std::string_view english) const;
  std::string CountdownText() const;

  Engine& engine_;
  LocalAdSettings settings_;
  std::mt19937 rng_;
  std::string sdkKey_;
  bool initialized_ = false;
  bool initializing_ = false;
  RewardedAdCallbacks callbacks_;
  std::map<std::string, Unit> units_;
  Show show_;
  Ref<LocalAdDriver> driver_;
  Ref<GameObject> overlay_;  // the overlay's holder: its camera and its canvas
  Ref<GameObject> overlayCanvas_;
  Ref<Text> countdown_;
  std::function<void(const AdStep&)> listener_;
};

}  // namespace tw

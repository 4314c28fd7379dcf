#pragma once
// The operating system as the game sees it: network reachability, short toasts, system
// settings screens and the local clock. A local kit stands in on the desktop and in tests.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// A wall-clock moment as the player's calendar reads it (no time zone attached).
using LocalDateTime = std::chrono::local_seconds;

/// The settings screen the offline popup opens.
inline constexpr std::string_view kWifiSettingsAction = "android.settings.WIFI_SETTINGS";

/// Lifetime: owned by ServiceKits; used from the main thread only.
class OsKit {
 public:
  virtual ~OsKit() = default;
  virtual NetworkReachability reachability() const = 0;
  /// A short message over the game that goes away by itself.
  virtual void ShowToast(std::string_view text) = 0;
  /// Opens a system settings screen by its action name.
  virtual void OpenSystemSettings(std::string_view action) = 0;
  virtual LocalDateTime LocalNow() const = 0;
  bool online() const { return reachability() != NetworkReachability::NotReachable; }
};

/// The desktop and headless stand-in: reachability and the clock are set by whoever runs
/// the game (the scenario runner, a test); toasts and opened screens are recorded and
/// reported to listeners.
class LocalOsKit final : public OsKit {
 public:
  struct Listener {
    std::function<void(std::string_view text)> onToast;
    std::function<void(std::string_view action)> onOpenSettings;
  };

  NetworkReachability reachability() const override { return reachability_; }
  void SetReachability(NetworkReachability r) { reachability_ = r; }
  void SetOnline(bool on) {
    reachability_ = on ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
  }

  void ShowToast(std::string_view text) override;
  void OpenSystemSettings(std::string_view action) override;

  /// The system clock in local time, unless a fixed start was given; a fixed clock then
  /// moves on with `advance` (the runner feeds it game seconds).
  LocalDateTime LocalNow() const override;
  void SetClock(LocalDateTime start) { fixed_ = true; now_ = start; }
  void Advance(std::chrono::seconds by) { now_ += by; }

  const std::vector<std::string>& toasts() const { return toasts_; }
  const std::vector<std::string>& openedSettings() const { return opened_; }
  void SetListener(Listener listener) { listener_ = std::move(listener); }

 private:
  NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
  bool fixed_ = false;
  LocalDateTime now_{};
  std::vector<std::string> toasts_;
  std::vector<std::string> opened_;
  Listener listener_;
};

/// The system clock read in the local time zone.
LocalDateTime SystemLocalNow();
/// "2026-12-23 10:00:00": the date-and-time text the game stores and reads back.
std::string FormatLocalDateTime(LocalDateTime t);
/// Reads FormatLocalDateTime's form (a 'T' between date and time is taken too); nothing for
/// any other text or an impossible date.
std::optional<LocalDateTime> ParseLocalDateTime(std::string_view text);
/// The calendar year of a moment.
int YearOf(LocalDateTime t);

}  // namespace tw

#pragma once
// The operating system as the game sees it: network reachability, short toasts, system
// settings screens. A local kit stands in on the desktop and in tests.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "platform/os/reachability.h"

namespace tw {

class ToastOverlay;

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
  /// The identifier the app is published under (its store page is found by it).
  virtual std::string applicationId() const = 0;
  /// Leaves the app for an address: a store page, a web page. The address is handed to the
  /// system as it is, never to a shell.
  virtual void OpenAddress(std::string_view address) = 0;
  bool online() const { return reachability() != NetworkReachability::NotReachable; }
};

/// The desktop and headless stand-in: reachability is set by whoever runs the game (the scenario runner, a test); toasts and opened screens are recorded and
/// reported to listeners, and toasts are drawn by the overlay it is given.
class LocalOsKit final : public OsKit {
 public:
  struct Listener {
    std::function<void(std::string_view text)> onToast;
    std::function<void(std::string_view action)> onOpenSettings;
    std::function<void(std::string_view address)> onOpenAddress;
  };
  /// The identifier a desktop run reports; its store address is what a phone would open.
  static constexpr std::string_view kApplicationId = "com.trickywits.game";

  NetworkReachability reachability() const override { return source_ ? source_() : reachability_; }
  /// Reads reachability from `source` from now on (the device's, so the offline popup, the
  /// ads and the toasts agree); setting a value by hand takes it back over.
  void ReadReachabilityFrom(std::function<NetworkReachability()> source) { source_ = std::move(source); }
  void SetReachability(NetworkReachability r) {
    source_ = nullptr;
    reachability_ = r;
  }
  void SetOnline(bool on) {
    SetReachability(on ? NetworkReachability::ViaLocalNetwork : NetworkReachability::NotReachable);
  }

  void ShowToast(std::string_view text) override;
  void OpenSystemSettings(std::string_view action) override;
  std::string applicationId() const override { return std::string(kApplicationId); }
  /// Recorded and reported; the desktop stand-in leaves for nowhere.
  void OpenAddress(std::string_view address) override;

  const std::vector<std::string>& toasts() const { return toasts_; }
  const std::vector<std::string>& openedSettings() const { return opened_; }
  const std::vector<std::string>& openedAddresses() const { return addresses_; }
  void SetListener(Listener listener) { listener_ = std::move(listener); }
  /// Draws every later toast on `overlay` too, while it lives; null stops drawing them.
  void DrawToastsOn(ToastOverlay* overlay);
  ToastOverlay* toastOverlay() const;

 private:
  NetworkReachability reachability_ = NetworkReachability::ViaLocalNetwork;
  std::function<NetworkReachability()> source_;
  std::vector<std::string> toasts_;
  std::vector<std::string> opened_;
  std::vector<std::string> addresses_;
  Listener listener_;
  Ref<ToastOverlay> overlay_;
};

}  // namespace tw

#pragma once
// PopupInternetConnection: the notice shown at start when the device is offline. It offers
// the Wi-Fi settings and closes itself as soon as the device is online again.
#include "platform/core/ref.h"
#include "screens/popup_base.h"

namespace tw {

class Button;
class OsKit;

/// Lifetime: a popup of the game scene, hidden at start; the popup manager shows it when
/// the device reports no network at start.
class PopupInternetConnection : public PopupBase {
 public:
  static constexpr const char* ClassName = "PopupInternetConnection";

  Ref<Button> btnOk;
  /// True while shown.
  bool isShow = false;

  void OnInit() override;
  void OnShow() override;
  /// Hides, then raises TURN_ON_INTERNET with true.
  void OnHide() override;
  /// Opens the system's Wi-Fi settings.
  void OnBtnOkClicked();

  void Update() override;
  std::string_view TypeName() const override { return ClassName; }

 private:
  OsKit* Os() const;
};

}  // namespace tw

/*
 * Polls the OS kit in Update while isShow is set, and hides the notice once the device is online.
 * The OK button only opens the system settings, so the notice stays up until that poll succeeds.
 */
#include "screens/popup_internet_connection.h"

#include "game_core/events_key.h"
#include "game_core/observer.h"
#include "localisation/needed_ref.h"
#include "platform/log/log.h"
#include "platform/services/os_kit.h"
#include "platform/services/service_kits.h"
#include "platform/ui/button.h"

namespace tw {

void PopupInternetConnection::OnInit() {
  NeededRef(btnOk, *this, "btnOk").onClick.AddListener(this, &PopupInternetConnection::OnBtnOkClicked);
}

void PopupInternetConnection::OnShow() {
  PopupBase::OnShow();
  isShow = true;
}

void PopupInternetConnection::OnHide() {
  PopupBase::OnHide();
  // Cleared before the event goes out, so a listener already sees the popup as closed and the next
  // Update does not hide it again.
  isShow = false;
  if (Observer* bus = Observer::Instance()) bus->InvokeEvent(EventsKey::TURN_ON_INTERNET, true);
}

void PopupInternetConnection::OnBtnOkClicked() {
  if (OsKit* os = Os()) os->OpenSystemSettings(kWifiSettingsAction);
  else log::Error("PopupInternetConnection: no OS kit to open the Wi-Fi settings with");
}

void PopupInternetConnection::Update() {
  OsKit* os = Os();
  if (isShow && os && os->online()) OnHide();
}

OsKit* PopupInternetConnection::Os() const {
  ServiceKits* kits = ServiceKits::Find(engine());
  return kits ? kits->os() : nullptr;
}

}  // namespace tw

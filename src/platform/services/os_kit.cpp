#include "platform/services/os_kit.h"

#include "platform/log/log.h"
#include "platform/services/toast_overlay.h"

namespace tw {

void LocalOsKit::ShowToast(std::string_view text) {
  toasts_.emplace_back(text);
  log::Info("toast: {}", text);
  if (listener_.onToast) listener_.onToast(text);
  // Null once the overlay is gone; the toast has by then been recorded and reported all the same.
  if (ToastOverlay* overlay = overlay_.get()) overlay->Show(std::string(text));
}

void LocalOsKit::DrawToastsOn(ToastOverlay* overlay) { overlay_ = overlay; }

ToastOverlay* LocalOsKit::toastOverlay() const { return overlay_.get(); }

void LocalOsKit::OpenSystemSettings(std::string_view action) {
  opened_.emplace_back(action);
  log::Info("open system settings: {}", action);
  if (listener_.onOpenSettings) listener_.onOpenSettings(action);
}

void LocalOsKit::OpenAddress(std::string_view address) {
  addresses_.emplace_back(address);
  log::Info("open address: {}", address);
  if (listener_.onOpenAddress) listener_.onOpenAddress(address);
}

}  // namespace tw

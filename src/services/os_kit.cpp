#include "services/os_kit.h"

#include <ctime>

#include "platform/log/log.h"

namespace tw {

LocalDateTime SystemLocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // The broken-down local time, read back as if it were UTC, is the local wall clock.
  return LocalDateTime{std::chrono::seconds{timegm(&tm)}};
}

void LocalOsKit::ShowToast(std::string_view text) {
  toasts_.emplace_back(text);
  log::Info("toast: {}", text);
  if (listener_.onToast) listener_.onToast(text);
}

void LocalOsKit::OpenSystemSettings(std::string_view action) {
  opened_.emplace_back(action);
  log::Info("open system settings: {}", action);
  if (listener_.onOpenSettings) listener_.onOpenSettings(action);
}

LocalDateTime LocalOsKit::LocalNow() const { return fixed_ ? now_ : SystemLocalNow(); }

}  // namespace tw

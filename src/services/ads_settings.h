#pragma once
// The two values that identify the game to the ad network, and the local network's tuning.
// They come from the environment or a settings file, never from code, and are never
// logged or shown: messages name the setting, not its value.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/services/local_ad_network.h"

namespace tw {

/// A text that must not leak: it has no stream or format support, so it cannot be written
/// to a log line by accident; code that needs the value asks for it by name.
class Secret {
 public:
  Secret() = default;
  explicit Secret(std::string value) : value_(std::move(value)) {}
  const std::string& reveal() const { return value_; }
  bool empty() const { return value_.empty(); }

 private:
  std::string value_;
};

/// 86 characters of letters, digits, '-' and '_'.
bool IsValidSdkKey(std::string_view key);
/// 16 hexadecimal digits.
bool IsValidAdUnitId(std::string_view id);

inline constexpr const char* kSdkKeyVariable = "TW_ADS_SDK_KEY";
inline constexpr const char* kAdUnitIdVariable = "TW_ADS_UNIT_ID";
/// The settings file, relative to the content root.
inline constexpr const char* kAdsSettingsFile = "config/ads.json";

struct AdsSettings {
  Secret sdkKey;
  Secret rewardedAdUnitId;
  LocalAdSettings local;
  /// Empty when both ids are there and well formed; otherwise why ads are off, naming the
  /// setting and never its value.
  std::string problem;
  bool valid() const { return problem.empty(); }
};

/// Reads `file` (JSON, optional: a missing file only leaves the ids unset), then lets the
/// environment variables override the ids. A file that exists but does not parse, or a
/// local value out of range, is a problem too. Logs nothing.
AdsSettings LoadAdsSettings(const std::optional<std::filesystem::path>& file);
/// The same with the content root's settings file.
AdsSettings LoadAdsSettings();

}  // namespace tw

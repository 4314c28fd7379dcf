#pragma once
// AnalyticsService: what the game needs of an analytics kit — events with parameters, a
// user property and an asynchronous dependency check.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tw {

/// A service failure; the game's gateway catches it and logs it.
class AnalyticsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, std::int64_t> value;
  bool operator==(const AnalyticsParameter&) const = default;
};

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

/// Lifetime: owned by ServiceKits for the whole run; main thread only.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void LogEvent(std::string_view name) = 0;
  virtual void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) = 0;
  virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
  /// Checks (and repairs what it can) in the background; `done` runs later on the main
  /// thread, never inside this call.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
  /// Brings up the service's default application object; harmless when repeated.
  virtual void EnsureDefaultApp() = 0;
  /// The calls between these two are one moment's and may be stored as one write; a call is
  /// then acknowledged (stored, listeners told) when the batch ends. Begins nest: the
  /// outermost end stores them. A kit that sends each call at once needs neither.
  virtual void BeginBatch() {}
  virtual void EndBatch() {}
};

}  // namespace tw

#pragma once
// Remote configuration: settings fetched in the background, activated on request, read
// by key. The local implementation reads a JSON file, so the game works offline.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/os/date_time.h"

namespace tw {

/// How a fetch task ended.
enum class FetchTaskResult { Completed, Faulted, Canceled };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Error, Throttled };

struct FetchInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
  /// When the last successful fetch happened; kUnsetDateTime before any.
  DateTime fetchTime = kUnsetDateTime;
  /// While throttled: when fetching is allowed again.
  DateTime throttledEndTime = kUnsetDateTime;
};

/// One setting's value as text, as fetched or as its default.
struct ConfigValue {
  std::string text;
  /// The value read as a number; nullopt when it is not one.
  std::optional<double> AsNumber() const;
};

/// Lifetime: owned by whoever sets up the engine's services; main thread only (its
/// fetch may work on another thread but reports back through Poll on the main thread).
class RemoteConfigService {
 public:
  using FetchDone = std::function<void(FetchTaskResult)>;
  virtual ~RemoteConfigService() = default;
  /// Values that GetValue returns for keys no activated fetch has set.
  virtual void SetDefaults(const std::map<std::string, std::string>& defaults) = 0;
  /// Starts a fetch; `done` runs later from Poll, on the main thread, never inside this call.
  virtual void FetchAsync(FetchDone done) = 0;
  /// Hands finished fetches back; the engine calls it once a frame.
  virtual void Poll() = 0;
  /// Makes the last fetched values current. False when there was nothing new.
  virtual bool ActivateFetched() = 0;
  virtual FetchInfo Info() const = 0;
  /// The activated value, else the default, else nullopt.
  virtual std::optional<ConfigValue> GetValue(std::string_view key) const = 0;
};

/// Reads a flat JSON object of settings ({"time_load_startapp": 6}) from a file on a
/// worker thread. A missing or malformed file fails the fetch with an error; fetches
/// closer together than `minimumFetchInterval` seconds are throttled.
class LocalRemoteConfig final : public RemoteConfigService {
 public:
  using Clock = std::function<DateTime()>;
  explicit LocalRemoteConfig(std::filesystem::path file, int minimumFetchInterval = 0, Clock clock = LocalNow);
  ~LocalRemoteConfig() override;

  void SetDefaults(const std::map<std::string, std::string>& defaults) override;
  void FetchAsync(FetchDone done) override;
  void Poll() override;
  bool ActivateFetched() override;
  FetchInfo Info() const override { return info_; }
  std::optional<ConfigValue> GetValue(std::string_view key) const override;

  /// True while a worker is reading the file.
  bool fetching() const { return worker_.joinable(); }

 private:
  struct Outcome {
    bool done = false;
    bool ok = false;
    std::string error;
    std::map<std::string, std::string> values;
  };
  void Finish(FetchTaskResult result);

  std::filesystem::path file_;
  int minimumFetchInterval_;
  Clock clock_;
  std::map<std::string, std::string, std::less<>> defaults_, active_;
  std::optional<std::map<std::string, std::string>> fetched_;
  FetchInfo info_;
  FetchDone pendingDone_;
  std::vector<FetchDone> rejected_;  // throttled or overlapping requests, answered in Poll
  std::thread worker_;
  std::mutex mutex_;
  Outcome outcome_;  // guarded by mutex_
};

}  // namespace tw

#pragma once
// LocalAnalytics: an analytics service that queues every event and user property in a SQLite
// file next to the preferences store, to be sent by a later flush. Works offline.
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/analytics_service.h"
#include "platform/services/service_kits.h"

namespace tw {

class WalSyncer;

struct LocalAnalyticsOptions {
  /// Dependency checks that report "updating" before the service becomes available, as a
  /// freshly installed service on a phone does.
  int checksBeforeAvailable = 0;
};

/// Lifetime: owns one SQLite connection to `<dataDir>/analytics.sqlite` from construction to
/// destruction, and a thread that brings its commits to the disk; calls from the main thread
/// only. Every call has committed when it returns, or inside a batch when the batch ends: a
/// killed process keeps it. It is on the disk, safe from a power cut too, a moment later,
/// without the caller waiting (WaitUntilDurable waits), and at the latest when the queue
/// closes. Failures throw AnalyticsError naming the file.
class LocalAnalytics final : public AnalyticsService, public ServiceKits::Pump {
 public:
  static constexpr const char* kFileName = "analytics.sqlite";

  struct QueuedEvent {
    std::int64_t id = 0;
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    bool sent = false;
  };
  struct UserProperty {
    std::string value;
    bool sent = false;
  };
  /// Told of each event and property once it is queued (the scenario runner prints them).
  struct Listener {
    std::function<void(const std::string& name, const std::vector<AnalyticsParameter>&)> onEvent;
    std::function<void(const std::string& name, const std::string& value)> onUserProperty;
  };
  /// Where a flush sends things; a send that throws stops the flush and leaves the rest queued.
  struct Transport {
    std::function<void(const QueuedEvent&)> sendEvent;
    std::function<void(const std::string& name, const std::string& value)> sendUserProperty;
  };

  explicit LocalAnalytics(const std::filesystem::path& dataDir, LocalAnalyticsOptions options = {});
  ~LocalAnalytics() override;
  LocalAnalytics(const LocalAnalytics&) = delete;
  LocalAnalytics& operator=(const LocalAnalytics&) = delete;

  void LogEvent(std::string_view name) override;
  void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) override;
  void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;
  void SetUserProperty(std::string_view name, std::string_view value) override;
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
  void EnsureDefaultApp() override { defaultAppReady_ = true; }
  bool defaultAppReady() const { return defaultAppReady_; }
  /// One transaction, so a moment's events wait for the disk once. An event that fails inside
  /// it loses only itself. Throws AnalyticsError when the commit fails (the batch is lost).
  void BeginBatch() override;
  void EndBatch() override;

  /// Runs the dependency checks asked for before this frame.
  void DeliverCompletions() override;

  /// Queued events in the order logged; sent ones too when asked.
  std::vector<QueuedEvent> Events(bool includeSent = false) const;
  std::map<std::string, UserProperty> UserProperties() const;
  /// Sends every unsent event, then every unsent user property, marking each sent as soon as
  /// its send returns. Returns how many were sent.
  int Flush(const Transport& transport);

  /// Returns once everything committed before the call is on the disk; throws AnalyticsError
  /// when the disk refuses it.
  void WaitUntilDurable();

  void SetListener(Listener listener) { listener_ = std::move(listener); }
  const std::filesystem::path& path() const { return path_; }

 private:
  struct Db;
  std::filesystem::path path_;
  std::unique_ptr<Db> db_;
  std::unique_ptr<WalSyncer> syncer_;
  LocalAnalyticsOptions options_;
  int checks_ = 0;
  bool defaultAppReady_ = false;
  std::deque<std::function<void(DependencyStatus)>> pending_;
  Listener listener_;
  int batchDepth_ = 0;
  // Listener calls of the open batch, made once it has committed.
  std::vector<std::function<void()>> told_;
  void Tell(std::function<void()> call);
  /// A write outside a batch committed; a batch's own commit says so when it ends.
  void Committed();
};

}  // namespace tw

/*
 * Settings pass through three stores: a worker thread parses the file into an outcome, Poll moves
 * that to the fetched values on the main thread, and ActivateFetched makes them the ones GetValue
 * reads ahead of the defaults. Both threads touch only the outcome, under the mutex. A joinable
 * worker means a fetch is in progress until Poll joins it, so without Poll no fetch ends and no
 * callback runs.
 */
#include "platform/services/remote_config.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/content/content_value.h"
#include "platform/log/log.h"

namespace tw {

std::optional<double> ConfigValue::AsNumber() const {
  if (text.empty()) return std::nullopt;
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(begin, &end);
  // The whole text must be a finite number: "6" gives 6, while "6s" stops at the s and "1e999"
  // overflows, and both give nullopt.
  if (end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
  return v;
}

namespace {

// Settings are kept as text, as a remote service would hand them over.
std::optional<std::string> AsText(const ContentValue& v) {
  if (v.isString()) return v.AsString();
  if (v.isInteger()) return std::to_string(v.AsInteger());
  if (v.isNumber()) {
    std::ostringstream out;
    // Seventeen significant digits let AsNumber recover the same double; 0.1 is written as
    // 0.10000000000000001.
    out.precision(17);
    out << v.AsNumber();
    return out.str();
  }
  if (v.isBool()) return v.AsBool() ? "true" : "false";
  return std::nullopt;
}

}  // namespace

LocalRemoteConfig::LocalRemoteConfig(std::filesystem::path file, int minimumFetchInterval, Clock clock)
    : file_(std::move(file)), minimumFetchInterval_(minimumFetchInterval), clock_(std::move(clock)) {}

LocalRemoteConfig::~LocalRemoteConfig() {
  // Destroying a joinable std::thread would end the process. Callbacks still waiting are dropped
  // uncalled.
  if (worker_.joinable()) worker_.join();
}

void LocalRemoteConfig::SetDefaults(const std::map<std::string, std::string>& defaults) {
  for (const auto& [k, v] : defaults) defaults_[k] = v;
}

void LocalRemoteConfig::FetchAsync(FetchDone done) {
  const DateTime now = clock_();
  if (worker_.joinable()) {
    rejected_.push_back(std::move(done));  // the earlier fetch is still running
    return;
  }
  // Counted from the last successful fetch, so a failed one can be retried at once. With an
  // interval of 60, a success at 12:00:00 refuses 12:00:59 and allows 12:01:00.
  if (info_.fetchTime != kUnsetDateTime && now < info_.fetchTime + std::chrono::seconds(minimumFetchInterval_)) {
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = FetchFailureReason::Throttled;
    info_.throttledEndTime = info_.fetchTime + std::chrono::seconds(minimumFetchInterval_);
    rejected_.push_back(std::move(done));
    return;
  }
  info_.lastFetchStatus = LastFetchStatus::Pending;
  info_.lastFetchFailureReason = FetchFailureReason::None;
  pendingDone_ = std::move(done);
  outcome_ = {};
  worker_ = std::thread([this, file = file_] {
    Outcome out;
    try {
      std::ifstream in(file, std::ios::binary);
      if (!in) throw std::runtime_error("cannot read " + file.string());
      std::ostringstream text;
      text << in.rdbuf();
      const JsonDocument doc = JsonDocument::Parse(text.str(), file.string());
      const ContentValue root = doc.root();
      if (!root.isObject()) throw std::runtime_error(file.string() + ": expected an object of settings");
      for (const std::string& key : root.Keys())
        if (auto t = AsText(root.Find(key))) out.values[key] = *t;
      out.ok = true;
    } catch (const std::exception& e) {
      out.error = e.what();
    }
    out.done = true;
    std::lock_guard lock(mutex_);
    outcome_ = std::move(out);
  });
}

void LocalRemoteConfig::Poll() {
  // The list is taken first, so a callback whose new request is refused adds it for the next Poll
  // instead of changing the list being walked.
  for (auto& done : std::exchange(rejected_, {}))
    if (done) done(worker_.joinable() ? FetchTaskResult::Canceled : FetchTaskResult::Faulted);
  if (!worker_.joinable()) return;
  Outcome out;
  {
    std::lock_guard lock(mutex_);
    if (!outcome_.done) return;
    out = std::move(outcome_);
  }
  // Joined before the callback runs, so that the callback may start another fetch.
  worker_.join();
  if (out.ok) {
    fetched_ = std::move(out.values);
    info_.lastFetchStatus = LastFetchStatus::Success;
    info_.fetchTime = clock_();
    Finish(FetchTaskResult::Completed);
  } else {
    log::Warn("remote configuration: {}", out.error);
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = FetchFailureReason::Error;
    Finish(FetchTaskResult::Faulted);
  }
}

void LocalRemoteConfig::Finish(FetchTaskResult result) {
  if (auto done = std::exchange(pendingDone_, {})) done(result);
}

bool LocalRemoteConfig::ActivateFetched() {
  if (!fetched_) return false;
  // Cleared first, so a setting missing from the new file falls back to its default.
  active_.clear();
  for (auto& [k, v] : *fetched_) active_[k] = std::move(v);
  fetched_.reset();
  return true;
}

std::optional<ConfigValue> LocalRemoteConfig::GetValue(std::string_view key) const {
  if (auto it = active_.find(key); it != active_.end()) return ConfigValue{it->second};
  if (auto it = defaults_.find(key); it != defaults_.end()) return ConfigValue{it->second};
  return std::nullopt;
}

}  // namespace tw

#pragma once
// The invariants the monkey checks after every frame, and what it saw on the way.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tw {
class Engine;
class PrefsStore;
}  // namespace tw

namespace tw::app {

class MonkeyHand;

/// Lifetime: one per monkey run, beside the hand whose level taps it follows up.
class MonkeyChecks {
 public:
  explicit MonkeyChecks(MonkeyHand& hand) : hand_(hand) {}

  /// Every output line of the run: error lines break the run at the end of their frame.
  void See(std::string_view line);
  /// After each frame: the first broken invariant, or nothing.
  std::optional<std::string> Check(Engine& engine, const PrefsStore& store);
  /// Frames checked so far, across restarts.
  std::int64_t frames() const { return frames_; }

  /// Names of the screens, popups and scenes shown, and the levels loaded ("main 2").
  const std::set<std::string>& seen() const { return seen_; }
  const std::set<std::string>& levelsLoaded() const { return levelsLoaded_; }

 private:
  std::optional<std::string> CheckLevelAsked(Engine& engine);

  MonkeyHand& hand_;
  std::int64_t frames_ = 0;
  std::optional<std::string> errorLine_;
  bool askedLevelLoaded_ = false;
  std::set<std::string> seen_, levelsLoaded_;
};

}  // namespace tw::app

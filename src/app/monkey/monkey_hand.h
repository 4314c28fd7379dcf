#pragma once
// The monkey's hand: random but plausible input, made up step by step from what is on
// screen, played through the scenario runner's steps so it takes the real input path.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "app/scenario/scenario_file.h"
#include "game_core/game_mode.h"

namespace tw {
class Engine;
class GameObject;
class PrefsStore;
}  // namespace tw

namespace tw::app {

/// A level the hand tapped open in a list: by `deadline` it must have loaded.
struct LevelAsked {
  GameMode mode = GameMode::main;
  int level = 0;
  std::int64_t deadline = 0;
};

/// Lifetime: one per monkey run; owns its random sequence, so a seed replays the same
/// choices for the same game.
class MonkeyHand {
 public:
  explicit MonkeyHand(std::uint32_t seed) : rng_(seed) {}

  /// The next step, given the frame the run has reached.
  ScenarioStep Next(Engine& engine, std::int64_t frame);
  /// Sets the store up as a player of a random standing would have it; on the first launch
  /// and now and then on a relaunch, so every list, mode and level comes within reach.
  void ChooseStanding(PrefsStore& store, bool first);
  /// The level tap waiting to be seen loaded, if any; cleared by the checks.
  std::optional<LevelAsked>& levelAsked() { return levelAsked_; }

  /// What the hand did, by kind, for the run's summary.
  const std::map<std::string, std::int64_t>& counts() const { return counts_; }

 private:
  bool TapLiveButton(Engine& engine, std::int64_t frame);
  bool DragFromDraggable(Engine& engine);
  void Stroke();
  ScenarioPoint RandomPoint();
  ScenarioPoint PointOf(Engine& engine, const GameObject& object);
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  void Count(const char* kind) { ++counts_[kind]; }

  std::mt19937 rng_;
  std::deque<ScenarioStep> queued_;
  std::optional<LevelAsked> levelAsked_;
  std::int64_t onlineAgainAt_ = -1;
  std::map<std::string, std::int64_t> counts_;
};

}  // namespace tw::app

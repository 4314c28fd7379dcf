// Frame cost of the save-them-all levels as a player meets them: every level's solution
// scenario played headless through the real game (start screen, menus, the level's load, the
// line, the hazards, the result), again and again until 10,000 frames are timed. A frame is
// one turn of the runner: input, update, physics, draw submission to the headless device.
// Every level that has a solution is measured, so a new level is covered when it lands; the
// counters name the heaviest (by p99) and give its figures, then each level's p99 and max.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/front_end.h"
#include "app/scenario/scenario_runner.h"
#include "game_types.h"
#include "level_files.h"
#include "platform/content/content_path.h"
#include "platform/log/log.h"
#include "sample_stats.h"

namespace {

constexpr int kFrames = 10000;
constexpr double kFrameBudgetUs = 16667;

struct Level {
  int number = 0;
  std::string solution;
  tw::bench::Samples frames;
  int runs = 0;
};

std::vector<Level> SaveLevels() {
  std::vector<Level> levels;
  for (int number : tw::bench::LevelNumbers("save", ".solution.json"))
    levels.push_back({number, (tw::ContentRoot() / "levels" / "save" / (std::to_string(number) + ".solution.json")).string(), {}, 0});
  return levels;
}

// Plays the solution until `level` holds kFrames timings; false with `error` set if a run fails.
bool Measure(Level& level, std::string& error) {
  using Clock = std::chrono::steady_clock;
  while (level.frames.us.size() < static_cast<std::size_t>(kFrames)) {
    std::optional<Clock::time_point> last;  // the run's set-up before its first frame is not a frame
    int frame = 1;
    std::map<std::string, int> happened;  // the events of the frame being timed, by kind
    tw::app::ScenarioSetup setup = tw::app::GameScenarioSetup();
    setup.onLine = [&](std::string_view line) {
      constexpr std::string_view kKey = "\"event\":\"";
      if (const auto at = line.find(kKey); at != std::string_view::npos) {
        const auto from = at + kKey.size();
        ++happened[std::string(line.substr(from, line.find('"', from) - from))];
      }
    };
    setup.checkFrame = [&](tw::Engine&, tw::PrefsStore&) -> std::optional<std::string> {
      const auto now = Clock::now();
      if (last && level.frames.us.size() < static_cast<std::size_t>(kFrames)) {
        const double us = std::chrono::duration<double, std::micro>(now - *last).count();
        level.frames.us.push_back(us);
        // Say which frames broke the budget and what happened in them, so the slow moment can
        // be found in the scenario.
        if (us > kFrameBudgetUs) {
          std::string what;
          for (const auto& [event, count] : happened)
            what += (what.empty() ? "" : ", ") + event + (count > 1 ? " x" + std::to_string(count) : "");
          std::fprintf(stderr, "save/%d run %d frame %d: %.1f ms (%s)\n", level.number, level.runs + 1, frame,
                       us / 1000, what.empty() ? "no event" : what.c_str());
        }
      }
      happened.clear();
      last = now;
      ++frame;
      return std::nullopt;
    };
    std::ostream discard(nullptr);  // the event lines are made, as in any scenario run, and dropped
    const int status = tw::app::RunScenarioFile(level.solution, setup, discard);
    ++level.runs;
    if (status != tw::app::kScenarioDone) {
      error = level.solution + " did not play to its end (status " + std::to_string(status) + ")";
      return false;
    }
  }
  return true;
}

void BM_SaveLevelFrames(benchmark::State& state) {
  tw::bench::RegisterGameTypesOnce();
  tw::log::SetConsole(false);
  std::vector<Level> levels = SaveLevels();
  if (levels.empty()) {
    state.SkipWithError("no save level has a solution scenario");
    return;
  }
  std::string error;
  for (auto _ : state)
    for (Level& level : levels)
      if (!Measure(level, error)) {
        state.SkipWithError(error.c_str());
        tw::log::SetConsole(true);
        return;
      }
  tw::log::SetConsole(true);
  Level* heaviest = &levels.front();
  for (Level& level : levels) {
    const double p99 = level.frames.Percentile(0.99);
    if (p99 > heaviest->frames.Percentile(0.99)) heaviest = &level;
    const std::string key = "save" + std::to_string(level.number);
    state.counters[key + "_p99_us"] = p99;
    state.counters[key + "_max_us"] = level.frames.Max();
  }
  tw::bench::Samples& f = heaviest->frames;
  state.counters["heaviest_level"] = heaviest->number;
  state.counters["p50_us"] = f.Median();
  state.counters["p99_us"] = f.Percentile(0.99);
  state.counters["max_us"] = f.Max();
  state.counters["frames_over_16ms"] = f.CountOver(kFrameBudgetUs);
  state.counters["frames"] = static_cast<double>(f.us.size());
  state.counters["runs"] = heaviest->runs;
  state.SetLabel("heaviest: save/" + std::to_string(heaviest->number) + " of " + std::to_string(levels.size()) +
                 " save levels");
}
BENCHMARK(BM_SaveLevelFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

#include "app/monkey/monkey.h"

#include <unistd.h>

#include <deque>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <streambuf>
#include <string>

#include "app/front_end.h"
#include "app/monkey/monkey_checks.h"
#include "app/monkey/monkey_hand.h"
#include "app/scenario/scenario_runner.h"
#include "platform/log/log.h"

namespace tw::app {

namespace {

// Lines kept to show what led up to a failure.
constexpr std::size_t kTail = 40;
// Start-up is over by then, so growth is measured from a game that has loaded its scene.
constexpr std::int64_t kSettledFrame = 600;
constexpr std::int64_t kProgressEvery = 100000;

class Discard : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

/// Kilobytes from /proc/self/status ("VmRSS", "VmHWM"); 0 where there is none.
long StatusKb(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return 0;
}

}  // namespace

int RunMonkey(std::uint32_t seed, std::int64_t frames, std::ostream& out, std::ostream& err,
              const MonkeyMeddle& meddle) {
  MonkeyHand hand(seed);
  MonkeyChecks checks(hand);
  std::deque<std::string> tail;
  std::optional<std::string> broken;
  std::int64_t brokenFrame = 0;
  long rssSettled = 0, rssStart = 0;

  Scenario scenario;
  scenario.seed = seed;
  scenario.ads = {.fill = true, .videoSeconds = 3, .loadSeconds = 0.5f};

  ScenarioSetup setup = GameScenarioSetup();
  setup.frameLimit = frames;
  setup.nextStep = [&](Engine& engine) -> std::optional<ScenarioStep> { return hand.Next(engine, checks.frames()); };
  setup.onLaunch = [&](PrefsStore& store, bool first) { hand.ChooseStanding(store, first); };
  setup.onLine = [&](std::string_view line) {
    checks.See(line);
    tail.emplace_back(line);
    if (tail.size() > kTail) tail.pop_front();
    if (!broken && line.find("\"event\":\"error\"") != std::string_view::npos) {
      broken = std::string(line);
      brokenFrame = checks.frames() + 1;
    }
  };
  setup.checkFrame = [&](Engine& engine, PrefsStore& store) {
    if (meddle) meddle(engine, store, checks.frames() + 1);
    auto result = checks.Check(engine, store);
    const std::int64_t frame = checks.frames();
    if (frame == 1) rssStart = StatusKb("VmRSS");
    if (frame == kSettledFrame) rssSettled = StatusKb("VmRSS");
    if (frame % kProgressEvery == 0)
      err << "monkey: seed " << seed << ", frame " << frame << ", resident " << StatusKb("VmRSS") << " kB" << std::endl;
    if (result && !broken) {
      broken = *result;
      brokenFrame = frame;
    }
    return result;
  };

  // The game's own log reaches the checks through the run's lines; a million frames of it on
  // the console would only bury the verdict.
  log::SetConsole(false);
  Discard discard;
  std::ostream lines(&discard);
  int status = RunScenario(scenario, setup, lines);
  // Nothing the monkey does asks the game to quit, so a game that stops early has failed.
  if (status == kScenarioDone && checks.frames() < frames) {
    status = kScenarioGameFailed;
    broken = "the game quit by itself";
    brokenFrame = checks.frames();
  }

  nlohmann::ordered_json summary = {
      {"monkey", status == kScenarioDone ? "ok" : "broken"},
      {"seed", seed},
      {"frames", checks.frames()},
      {"rss_kb", {{"first_frame", rssStart}, {"frame_600", rssSettled}, {"end", StatusKb("VmRSS")}, {"peak", StatusKb("VmHWM")}}},
      {"did", hand.counts()},
      {"seen", checks.seen()},
      {"levels_loaded", checks.levelsLoaded()},
  };
  out << summary.dump() << std::endl;
  if (status == kScenarioDone) return 0;
  err << "monkey: seed " << seed << ", frame " << brokenFrame << ": " << broken.value_or("the run failed") << "\n"
      << "monkey: replay with --headless --monkey " << seed << " --frames " << brokenFrame << "; its last lines:\n";
  for (const std::string& line : tail) err << "  " << line << "\n";
  err.flush();
  return status == kScenarioInvalid ? 2 : 1;
}

}  // namespace tw::app

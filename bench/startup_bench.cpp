// Start-up as a player feels it: whole processes, from exec to the home screen, against the
// least an SDL program must do to show the same window.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
  double seconds = 0;
  long maxRssKb = 0;
  int status = -1;
};

Run Spawn(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  Run run;
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid) {
      run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
      run.maxRssKb = usage.ru_maxrss;
    }
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

const std::string kMarker = "/tmp/tw_bench_first_frame";

// The game's runs against the minimal window's, reported alike by every start-up benchmark.
struct Totals {
  double game = 0, minimal = 0;
  long rss = 0;
  void Add(benchmark::State& state, const Run& g, const Run& m) {
    game += g.seconds;
    minimal += m.seconds;
    rss = std::max(rss, g.maxRssKb);
    state.SetIterationTime(g.seconds);
  }
  void Report(benchmark::State& state) const {
    const double n = static_cast<double>(state.iterations());
    state.counters["minimal_window_ms"] = benchmark::Counter(minimal * 1e3 / n);
    state.counters["ratio"] = benchmark::Counter(minimal > 0 ? game / minimal : 0);
    state.counters["peak_rss_MiB"] = benchmark::Counter(rss / 1024.0);
  }
};

// The game boots the loading scene with no hold time, takes the game scene, and the run ends
// on the first frame after the start screen's tap-to-play has shown the home screen.
void BM_ColdStartToHomeScreen(benchmark::State& state) {
  Totals totals;
  for (auto _ : state) {
    const Run g = Spawn({TW_BINARY_PATH, "--headless", "--scenario", TW_BENCH_DIR "/scenarios/cold_start_home.json"});
    const Run m = Spawn({TW_MINIMAL_WINDOW_PATH, kMarker});
    if (g.status != 0 || m.status != 0) {
      state.SkipWithError("the game or the minimal window program failed");
      return;
    }
    totals.Add(state, g, m);
  }
  totals.Report(state);
}
BENCHMARK(BM_ColdStartToHomeScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The player's own path, which the headless run leaves out: the window, its renderer and
// the loading scene drawn once (its art rasterised at the size it is shown), on a store
// kept from one start to the next as a phone keeps it.
void BM_ColdStartWindowToFirstFrame(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "tw-bench-start-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("cannot create a data folder");
    return;
  }
  const std::string marker = dir + "/first_frame";
  Totals totals;
  for (auto _ : state) {
    const Run g = Spawn({TW_BINARY_PATH, "--frames", "1", "--first-frame-file", marker, "--data-dir", dir});
    const Run m = Spawn({TW_MINIMAL_WINDOW_PATH, kMarker});
    if (g.status != 0 || m.status != 0 || !std::filesystem::exists(marker)) {
      state.SkipWithError("the game or the minimal window program failed");
      break;
    }
    std::filesystem::remove(marker);
    totals.Add(state, g, m);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  totals.Report(state);
}
BENCHMARK(BM_ColdStartWindowToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

// Loading a level as the level manager does it: build the template's objects and run the
// level's own initialisation, then throw the instance away (a reload or the next level).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <utility>

#include "game_core/level_item.h"
#include "game_types.h"
#include "level_files.h"
#include "platform/content/template_library.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"

namespace {

void TimeLevelLoads(benchmark::State& state, const std::string& mode, int number) {
  tw::bench::RegisterGameTypesOnce();
  tw::log::SetConsole(false);
  const std::string path = "levels/" + mode + "/" + std::to_string(number) + ".json";
  tw::Engine engine;
  tw::GameObject* canvas = engine.CreateObject("LevelCanvas", nullptr, true);
  tw::TemplateHandle level = tw::TemplateLibrary::Of(engine).Load(path);  // parsed once, as the catalogue does
  engine.Frame(1.0f / 60);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    tw::GameObject* root = level.Instantiate(engine, canvas);
    if (auto* item = root ? root->GetComponent<tw::LevelItem>() : nullptr) item->OnInit();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    engine.Destroy(root);  // outside the clock: the next level's load starts from a clean slate
  }
  tw::log::SetConsole(true);
}

// Every level that exists, found in content, so a new level is timed without touching this file.
// Fixed iterations: the unload outside the clock costs more than the load, so letting the
// library pick a count by measured time would run for minutes.
const bool kRegistered = [] {
  for (const auto& [mode, name] : {std::pair{"main", "BM_LevelLoad"}, std::pair{"save", "BM_SaveLevelLoad"}}) {
    for (int number : tw::bench::LevelNumbers(mode, ".json")) {
      const std::string m = mode;
      benchmark::RegisterBenchmark((std::string(name) + "/" + std::to_string(number)).c_str(),
                                   [m, number](benchmark::State& state) { TimeLevelLoads(state, m, number); })
          ->UseManualTime()
          ->Iterations(2000)
          ->Unit(benchmark::kMicrosecond);
    }
  }
  return true;
}();

}  // namespace

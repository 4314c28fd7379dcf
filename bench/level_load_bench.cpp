// Loading a level as the level manager does it: build the template's objects and run the
// level's own initialisation, then throw the instance away (a reload or the next level).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/game_components.h"
#include "game_core/level_item.h"
#include "platform/content/component_registry.h"
#include "platform/content/template_library.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/platform_setup.h"

namespace {

void RegisterOnce() {
  static const bool done = [] {
    tw::RegisterPlatformComponents(tw::ComponentRegistry::Default());
    tw::app::RegisterGameComponents(tw::ComponentRegistry::Default());
    return true;
  }();
  (void)done;
}

void TimeLevelLoads(benchmark::State& state, const std::string& mode) {
  RegisterOnce();
  tw::log::SetConsole(false);
  const std::string path = "levels/" + mode + "/" + std::to_string(state.range(0)) + ".json";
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

void BM_LevelLoad(benchmark::State& state) { TimeLevelLoads(state, "main"); }
void BM_SaveLevelLoad(benchmark::State& state) { TimeLevelLoads(state, "save"); }
// Fixed iterations: the unload outside the clock costs more than the load, so letting the
// library pick a count by measured time would run for minutes.
BENCHMARK(BM_LevelLoad)->Arg(1)->Arg(2)->Arg(7)->Arg(9)->Arg(10)->Arg(11)->Arg(12)->Arg(13)->Arg(14)->Arg(16)
    ->Arg(21)->Arg(24)->Arg(29)->Arg(30)->Arg(38)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);
// The save levels with snipers and cloud bombers: a skeleton per marksman, a bomb list per cloud.
BENCHMARK(BM_SaveLevelLoad)->Arg(13)->Arg(14)->Arg(16)->Arg(17)->Arg(19)->Arg(20)->Arg(22)->Arg(23)
    ->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

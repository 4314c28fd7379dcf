// The workbench's loop: a level template saved on disk, seen by the watch and rebuilt in the
// running game. The budget is half a second from the save to the new level; the settling time
// after the last write (0.1 s of frames) comes on top of what is timed here.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/front_end.h"
#include "app/game_components.h"
#include "app/start_up.h"
#include "app/temp_folder.h"
#include "app/workbench/level_run.h"
#include "app/workbench/level_watch.h"
#include "app/workbench/open_level.h"
#include "platform/content/component_registry.h"
#include "platform/content/content_path.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/os/device.h"
#include "platform/platform_setup.h"
#include "platform/prefs/prefs.h"

namespace {

namespace fs = std::filesystem;

void BM_LevelRebuild(benchmark::State& state) {
  tw::RegisterPlatformComponents(tw::ComponentRegistry::Default());
  tw::app::RegisterGameComponents(tw::ComponentRegistry::Default());
  tw::log::SetConsole(false);
  const tw::app::TempFolder dir(fs::path(), "tw-bench-rebuild");
  const fs::path root = dir.path() / "content";
  fs::copy(TW_SOURCE_CONTENT_DIR, root, fs::copy_options::recursive);
  tw::SetContentRoot(root);
  const std::string file = (root / ("levels/main/" + std::to_string(state.range(0)) + ".json")).string();
  std::stringstream original;
  original << std::ifstream(file).rdbuf();
  {
    tw::Engine engine;
    tw::ConnectSubsystems(engine);
    tw::Device::Of(engine).SetNetwork(std::make_unique<tw::ScriptedReachability>(true));
    tw::Prefs::Of(engine).SetDataDir((dir.path() / "data").string());
    tw::app::StartUp(engine, {.keepLog = true, .headless = true});
    tw::app::RegisterScenes(engine);
    const tw::app::LevelAddress level{tw::app::FindLevelMode("main"), static_cast<int>(state.range(0))};
    tw::app::OpenLevelWhenReady(engine, level);
    tw::app::WatchLevel(engine, level, {.settleSeconds = 0});
    engine.LoadScene("game");
    tw::app::RunUntilLevelShown(engine);
    engine.Frame(1.0f / 60);
    int saves = 0;
    for (auto _ : state) {
      const auto t0 = std::chrono::steady_clock::now();
      // A comment that changes with every save: the file differs, the level does not.
      std::ofstream(file, std::ios::trunc) << "// save " << ++saves << "\n" << original.str();
      const int before = tw::app::WatchStateOf(engine)->rebuilds;
      for (int i = 0; i < 600 && tw::app::WatchStateOf(engine)->rebuilds == before; ++i) engine.Frame(1.0f / 60);
      state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
  }
  tw::SetContentRoot({});
  tw::log::SetConsole(true);
}
BENCHMARK(BM_LevelRebuild)->Arg(1)->Arg(2)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace

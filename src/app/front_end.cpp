#include "app/front_end.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "app/start_up.h"
#include "app/window_lifecycle.h"
#include "app/workbench/level_run.h"
#include "app/workbench/open_level.h"
#include "game_core/data_key.h"
#include "platform/audio/audio.h"
#include "platform/content/scene_file.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/os/device.h"
#include "platform/platform_setup.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_render_device.h"
#include "platform/render/window.h"

namespace tw::app {

void RegisterScenes(Engine& engine) {
  // The loading scene leads into the game scene by build index; the rest are found by name.
  engine.AddScene(SceneFromFile(engine, "loading", "scenes/loading.json"));
  engine.AddScene(SceneFromFile(engine, "game", "scenes/game.json"));
  engine.AddScene(SceneFromFile(engine, "dogrescue", "scenes/dogrescue.json"));
  engine.AddScene(SceneFromFile(engine, kSampleScene, "scenes/sample.json"));
}

ScenarioSetup GameScenarioSetup(bool fromNotification, std::string_view language) {
  ScenarioSetup setup;
  if (const auto number = LanguageNumber(language))
    setup.presetPrefs.emplace_back(std::string(DataKey::CurrentLanguage), std::int64_t{*number});
  setup.addScenes = RegisterScenes;
  setup.startUp = [fromNotification](Engine& engine) {
    StartUp(engine, {.keepLog = true, .adsFromDevice = true, .headless = true, .fromNotification = fromNotification});
  };
  setup.openLevel = [](Engine& engine, const std::string& text) {
    std::string error;
    int code = 0;
    const auto level = FindLevel(text, error, code);
    if (!level && code == 2) throw ScenarioError("start.level: " + error);
    if (!level) throw std::runtime_error(error);
    OpenLevelWhenReady(engine, *level);
    // Dog rescue plays in a scene of its own, which the run then starts in.
    if (SceneOf(*level) != "game" && !engine.LoadScene(SceneOf(*level)))
      throw ScenarioError("start.level: " + level->text() + " plays in the scene '" + SceneOf(*level) +
                          "', which the game does not have yet");
  };
  setup.gameReportsSound = true;
  return setup;
}

int RunWindowed(const Options& options) {
  // A level that does not exist is said before any window opens.
  std::optional<LevelRun> level;
  if (!options.level.empty()) {
    int code = 0;
    level = PrepareLevelRun(options.level, options.dataDir, code);
    if (!level) return code;
  }
  std::string error;
  auto window = Window::Create(WindowOptions{}, &error);
  if (!window) {
    std::fprintf(stderr, "trickywits: %s\n", error.c_str());
    return 1;
  }
  auto device = CreateWindowRenderDevice(*window, &error);
  if (!device) {
    std::fprintf(stderr, "trickywits: %s\n", error.c_str());
    return 1;
  }
  Engine engine;
  ConnectSubsystems(engine);
  ConnectWindow(engine, *window);
  // Without a sound card the game plays on silently; the audio system says so once.
  Audio::Of(engine).OpenOutput();
  RenderSystem::Of(engine).SetDevice(device.get());
  // The device's system network and clock are the desktop's own.
  std::string scene;
  if (level) {
    scene = StartInLevel(engine, *level, options, /*headless=*/false);
    if (scene.empty()) return 2;
  } else {
    Prefs::Of(engine).SetDataDir(options.dataDir);
    StartUp(engine, {.fromNotification = options.fromNotification});
    RegisterScenes(engine);
    scene = options.scene.empty() ? "loading" : options.scene;
  }
  if (!engine.LoadScene(scene)) {
    std::fprintf(stderr, "trickywits: no scene named '%s'\n", scene.c_str());
    return 2;
  }
  ConnectWindowLifecycle(engine, *window);

  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  long frames = 0;
  while (!engine.quitRequested()) {
    if (!window->PumpEvents()) break;
    if (window->minimized()) {
      // Nothing to show: wait instead of spinning, and let no game time pass.
      SDL_Delay(50);
      last = SDL_GetPerformanceCounter();
      continue;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const float dt = static_cast<float>((now - last) / frequency);
    last = now;
    engine.Frame(dt);  // the render system draws and presents
    ++frames;
    if (frames == 1 && !options.firstFrameFile.empty()) {
      std::ofstream marker(options.firstFrameFile);
      if (!marker) log::Error("cannot create '{}'", options.firstFrameFile);
    }
    if (options.frames >= 0 && frames >= options.frames) {
      // Running out of frames ends the app as closing its window does, saving included.
      Device::Of(engine).lifecycle().RaiseQuit();
      break;
    }
    // Without vsync (software fallback) keep to about 60 frames a second.
    const double spent = (SDL_GetPerformanceCounter() - now) / frequency;
    if (spent < 1.0 / 62) SDL_Delay(static_cast<Uint32>((1.0 / 62 - spent) * 1000));
  }
  return 0;
}

}  // namespace tw::app

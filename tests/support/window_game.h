#pragma once
// The game started on a real window, as the desktop front end starts it, with its store in a
// scratch folder: for the tests of what the window's close and minimise reach.
#include <filesystem>
#include <memory>

#include "app/start_up.h"
#include "game_core/data_game.h"
#include "game_core/data_manager.h"
#include "game_core/observer.h"
#include "platform/core/engine.h"
#include "platform/os/device.h"
#include "platform/platform_setup.h"
#include "platform/prefs/prefs.h"
#include "platform/render/window.h"

namespace tw::test {

struct WindowGame {
  std::unique_ptr<Engine> engine;
  GameObject* services = nullptr;  // the bus and the progress services live here
  DataGame* game = nullptr;
};

/// The engine's batch is left open, so the caller adds its own components to `services`
/// before it ends the batch and connects the window's lifecycle.
inline WindowGame StartGameOnWindow(Window& window, const std::filesystem::path& dataDir) {
  WindowGame g;
  g.engine = std::make_unique<Engine>();
  Engine& e = *g.engine;
  ConnectSubsystems(e);
  ConnectWindow(e, window);
  Device::Of(e).SetNetwork(std::make_unique<ScriptedReachability>(true));
  Prefs::Of(e).SetDataDir(dataDir.string());
  app::StartUp(e, {.keepLog = true});
  e.BeginBatch();
  g.services = e.CreateObject("Services");
  g.services->AddComponent<Observer>();
  g.game = g.services->AddComponent<DataGame>();
  g.services->AddComponent<DataManager>()->dataList = {g.game};
  return g;
}

}  // namespace tw::test

#pragma once
// An engine with the game core's services on a real preferences store in a temp folder.
#include <memory>

#include "game_core/core_services.h"
#include "game_core/data_game.h"
#include "game_core/data_manager.h"
#include "game_core/observer.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/services/remote_config.h"
#include "support/temp_dir.h"

namespace tw::test {

/// One run of the game: an engine whose services keep progress in `dir`.
struct GameRun {
  explicit GameRun(const std::filesystem::path& dir, std::unique_ptr<RemoteConfigService> remote = nullptr,
                   bool keepLog = true) {
    CoreServices::Attach(engine, std::make_unique<PrefsStore>(dir), std::move(remote)).keepLog = keepLog;
  }
  ~GameRun() { log::SetEnabled(true); }
  PrefsStore& prefs() { return CoreServices::Prefs(engine); }

  /// The game's service object: the bus, DataGame and DataManager, wired before any Awake.
  DataGame* Boot(bool cheat = false) {
    engine.BeginBatch();
    GameObject* services = engine.CreateObject("Services");
    services->AddComponent<Observer>();
    game = services->AddComponent<DataGame>();
    game->isCheat = cheat;
    manager = services->AddComponent<DataManager>();
    manager->dataList = {game};
    engine.EndBatch();
    return game;
  }

  Engine engine;
  DataGame* game = nullptr;
  DataManager* manager = nullptr;
};

}  // namespace tw::test

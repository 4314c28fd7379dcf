#include "app/workbench/open_level.h"

#include <memory>

#include "game_core/data_game.h"
#include "game_core/data_manager.h"
#include "game_core/level_manager.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs.h"
#include "screens/screen_game.h"
#include "screens/screen_home.h"
#include "screens/screen_load.h"
#include "screens/screen_manager.h"
#include "screens/screen_select_level.h"

namespace tw::app {

namespace {

// The dog-rescue scene's own key for the zero-based level it plays.
constexpr const char* kDogRescueCurrentLevel = "CurrentLevel";

class LevelOpener final : public EngineSystem {
 public:
  explicit LevelOpener(LevelAddress level) : level_(level) {}
  void BeginFrame(Engine&) override {
    if (!opened_) opened_ = TryOpen();
  }

 private:
  bool TryOpen() {
    ScreenManager* screens = ScreenManager::Instance();
    LevelManager* levels = LevelManager::Instance();
    // The screens register themselves when the scene starts; until then there is nothing to show.
    if (!screens || screens->dicScreens.empty() || !levels) return false;
    const GameMode mode = *level_.mode->gameMode;
    screens->HideScreen<ScreenLoad>();
    levels->SetMode(mode);
    if (DataManager* data = DataManager::Instance())
      if (DataGame* progress = data->GetData<DataGame>()) progress->OnSelectLevel(mode, level_.number);
    // Back leads where it leads a player who came through the menus: the list, then home.
    if (ScreenHome* home = screens->GetScreen<ScreenHome>()) screens->Push(home);
    if (ScreenSelectLevel* list = screens->GetScreen<ScreenSelectLevel>()) screens->Push(list);
    if (ScreenGame* game = screens->ShowScreen<ScreenGame>()) game->PlayLevel(level_.number, nullptr);
    return true;
  }

  LevelAddress level_;
  bool opened_ = false;
};

}  // namespace

std::string SceneOf(const LevelAddress& level) { return level.mode->gameMode ? "game" : "Level"; }

void OpenLevelWhenReady(Engine& engine, const LevelAddress& level) {
  if (!level.mode->gameMode) {
    Prefs::Of(engine).store().SetInt(kDogRescueCurrentLevel, level.number - 1);
    return;
  }
  engine.AddSystem(std::make_unique<LevelOpener>(level));
}

}  // namespace tw::app

/*
 * Turns lookups that may give null into references. Each function asks for the current instance
 * and either returns it or ends in Missing, which throws. Nothing is cached, so every call looks
 * again. With caller "ScreenHome" and no popup manager, the message reads "ScreenHome needs a
 * PopupManager, and the scene has none".
 */
#include "screens/game_lookup.h"

#include <stdexcept>
#include <string>

#include "game_core/data_game.h"
#include "game_core/data_manager.h"
#include "game_core/level_manager.h"
#include "game_core/pool_controller.h"
#include "screens/popup_manager.h"
#include "screens/screen_manager.h"
#include "sound/audio_manager.h"

namespace tw {

namespace {
// Must stay [[noreturn]]: the lookups end with this call and return nothing after it.
[[noreturn]] void Missing(std::string_view caller, const char* what) {
  throw std::logic_error(std::string(caller) + " needs " + what + ", and the scene has none");
}
}  // namespace

ScreenManager& NeededScreens(std::string_view caller) {
  if (ScreenManager* m = ScreenManager::Instance()) return *m;
  Missing(caller, "a ScreenManager");
}

PopupManager& NeededPopups(std::string_view caller) {
  if (PopupManager* m = PopupManager::Instance()) return *m;
  Missing(caller, "a PopupManager");
}

AudioManager& NeededAudio(std::string_view caller) {
  if (AudioManager* a = AudioManager::Instance()) return *a;
  Missing(caller, "the AudioManager service");
}

LevelManager& NeededLevelManager(std::string_view caller) {
  if (LevelManager* l = LevelManager::Instance()) return *l;
  Missing(caller, "the LevelManager service");
}

PoolController& NeededPools(std::string_view caller) {
  if (PoolController* p = PoolController::Instance()) return *p;
  Missing(caller, "the PoolController service");
}

DataGame& NeededDataGame(std::string_view caller) {
  // Either the manager or its record can be absent; both cases fall through to the same error.
  if (DataManager* m = DataManager::Instance())
    if (DataGame* d = m->GetData<DataGame>()) return *d;
  Missing(caller, "a DataManager with a DataGame record");
}

}  // namespace tw

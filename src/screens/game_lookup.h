#pragma once
// The scene managers and services that the home screens call, read with an error that says
// which one is missing: the screens never run without them, so a null is a broken scene.
#include <string_view>

namespace tw {

class AudioManager;
class DataGame;
class LevelManager;
class PoolController;
class PopupManager;
class ScreenManager;

/// The scene's screen manager; throws std::logic_error naming `caller` when there is none.
ScreenManager& NeededScreens(std::string_view caller);
/// The scene's popup manager; the same.
PopupManager& NeededPopups(std::string_view caller);
/// The sound service; the same.
AudioManager& NeededAudio(std::string_view caller);
/// The level service; the same.
LevelManager& NeededLevelManager(std::string_view caller);
/// The pool service; the same.
PoolController& NeededPools(std::string_view caller);
/// The progress record of the data manager; the same.
DataGame& NeededDataGame(std::string_view caller);

}  // namespace tw

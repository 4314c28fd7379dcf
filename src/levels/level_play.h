#pragma once
// LevelPlay: what a level may ask of the game while it is played. Level code reaches the game
// through this header and its family's framework only, never through the screens: the win and
// wrong pulses, sounds, the done mark, the level's canvas and cameras, the mode and level being
// played, and the level's input.
#include <functional>
#include <string_view>

#include "game_core/game_mode.h"
#include "sound/audio_type.h"

namespace tw {

class Camera;
class Canvas;
class Component;
class Transform;

/// Lifetime: stateless; each call reads the live services and does nothing when they are
/// missing (a test that builds a level without the game around it).
struct LevelPlay {
  /// The win pulse on the in-game screen's done mark, ending in the level's win. `who` is
  /// the component that won, named in the log when the mark is missing: the player has
  /// solved the level, so a missing mark costs the pulse, never the win.
  static void WinPulse(const Component& who);
  /// The level is won (or lost) at once, without a pulse.
  static void Win();
  static void Lose();
  /// The wrong pulse on a level's own mark: shown, up to 1.2 over 0.5 s and back, then
  /// `onComplete` (dropped if the mark dies first; a null mark logs and does nothing).
  static void WrongPulse(Transform* mark, std::function<void()> onComplete = {});
  /// A one-shot effect at full volume.
  static void PlaySound(AudioType type);

  /// The in-game screen's done mark, or null.
  static Transform* DoneMark();
  /// The canvas a UI level is drawn on: its scale factor turns finger motion into canvas units.
  static Canvas* LevelCanvas();
  /// The camera every level canvas renders with, and the world camera of world levels.
  static Camera* UiCamera();
  static Camera* MainCamera();

  /// The mode and number of the level being played.
  static GameMode Mode();
  static int Level();
  /// Switches the live level's input handler on or off.
  static void SetInput(bool isActive);
};

}  // namespace tw

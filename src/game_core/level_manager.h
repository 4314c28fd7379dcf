#pragma once
// LevelManager: runs one level at a time, from its template in the catalogue to its result.
#include <functional>

#include "game_core/game_mode.h"
#include "game_core/level_config.h"
#include "game_core/singleton.h"
#include "platform/content/template_handle.h"
#include "platform/tasks/task.h"

namespace tw {

class Camera;
class Canvas;
class LevelItem;
class Transform;

/// What the lifecycle did, for whoever watches a run (the scenario output).
struct LevelChange {
  GameMode mode = GameMode::main;
  int level = 0;
  /// "load", "show", "hide", "clear", "win" or "lose".
  const char* action = "";
};

/// Lifetime: a Singleton service. It owns the one live level instance: created from the
/// template, destroyed on leave, reload or the next load. Main thread only.
class LevelManager : public Singleton<LevelManager> {
 public:
  static constexpr const char* ClassName = "LevelManager";
  /// Seconds between the win and the result popup.
  static constexpr float kResultDelay = 1.5f;

  /// Set in content.
  Ref<LevelConfig> levelConfig;
  /// Set by the home screen's mode buttons.
  GameMode gameMode = GameMode::main;
  /// Set in content: every level canvas renders with it.
  Ref<Camera> uiCam;
  /// Set in content: UI levels are placed under it.
  Ref<Transform> tfUiGame;
  /// Set in content: levels read its scale factor to convert pointer motion.
  Ref<Canvas> canvas;
  Ref<LevelItem> levelItem;
  /// The current level's template, or empty.
  TemplateHandle currentLevelPf;
  int currentLevel = 1;
  bool isWin = false;
  /// A result is being handled; later wins and losses wait for the next instance.
  bool isShowResult = false;
  int playSeconds = 0;

  void SetMode(GameMode mode) { gameMode = mode; }
  void LoadLevel(int level);
  /// Stops the result step and the play-time counter, then removes the live instance.
  void ClearLevel();
  void OnLoadLevel();
  void ShowLevel();
  void HideLevel();
  /// Restarts the level behind the in-game screen's cover.
  void ReloadLevel();
  /// The step the cover runs once it is opaque: a fresh instance from the same template.
  void ReloadStep();
  void OnWin();
  void OnLose();
  /// Leaving the in-game screen: the level goes, and so does its unreported count, which
  /// would otherwise be reported as the time of the next level won.
  void OnBackGame();
  void CountTimePlayPerLevel();
  void StopCountCoroutine();

  /// Called on every lifecycle change; the scenario runner installs one.
  static inline std::function<void(const LevelChange&)> onLevelChange;

  std::string_view TypeName() const override { return ClassName; }

 private:
  Task IShowPopupResult();
  Task I_Count();
  void SwitchInputOff();
  void Report(const char* action) const;
  // The instance on screen keeps the mode and number it was loaded as: by the time the old
  // level is hidden and cleared, `currentLevel` already names the next one.
  void ReportLive(const char* action) const;

  GameMode liveMode_ = GameMode::main;
  int liveLevel_ = 0;
  TaskHandle resultTask_;
  TaskHandle counterTask_;
};

}  // namespace tw

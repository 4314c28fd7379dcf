#pragma once
// LevelItem: the component on the root of every level template. Levels whose root does more
// derive their own class in their family's folder.
#include <string_view>

#include "game_core/game_mode.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace tw {

class Canvas;
class Image;
class InputHandler;

/// Lifetime: on the root of a level instance; LevelManager creates and destroys it.
class LevelItem : public Component {
 public:
  static constexpr const char* ClassName = "LevelItem";

  /// The level is played on the UI layer and lives under the in-game UI root.
  bool isUiGame = false;

  /// Binds and switches on the input handler, points the canvas at the UI camera and
  /// gives the in-game screen the level's background colour. Overrides call this first.
  virtual void OnInit();
  /// The player is leaving the level (the in-game screen's home or back button, or the screen
  /// hidden otherwise), just before it is cleared. A level whose win may still be under way
  /// stops it here: main level 14 raises "CHECK_COMPLTETD_LEVEL_14" with false.
  virtual void OnLeave() {}
  /// The hook a drawing handler calls once a stroke has been accepted.
  virtual void StartLevel() {}
  /// Any mode and level: the plain item belongs to no particular level.
  bool CheckLevel(GameMode gameMode, int level) const;
  /// Nothing for a level without a handler.
  void SetActiveInput(bool isActive);

  /// Set from the template (and by tests that build a level in code).
  void SetInputHandler(Ref<InputHandler> h) { inputHandler = std::move(h); }
  void SetCanvas(Ref<Canvas> c) { canvas = std::move(c); }
  void SetImgBg(Ref<Image> img) { imgBg = std::move(img); }
  InputHandler* handler() const;
  Canvas* levelCanvas() const;
  Image* background() const;
  std::string_view TypeName() const override { return ClassName; }

 protected:
  Ref<InputHandler> inputHandler;
  Ref<Canvas> canvas;
  Ref<Image> imgBg;
};

}  // namespace tw

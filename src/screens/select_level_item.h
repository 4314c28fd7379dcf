#pragma once
// SelectLevelItem: one entry of a level list, passed, open or locked.
#include <memory>

#include "game_core/game_mode.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace tw {

class Button;
class Image;
class ScreenSelectLevel;
class Sprite;
class Text;

/// Lifetime: the root component of the entry template; pooled, so it is reused across
/// showings of the list and wires its button once.
class SelectLevelItem : public Component {
 public:
  static constexpr const char* ClassName = "SelectLevelItem";

  int level = 0;
  GameMode gameMode = GameMode::main;
  Ref<ScreenSelectLevel> screenSelectLevel;
  Ref<Button> btnLevel;
  /// Shows the number; optional.
  Ref<Text> tmpLevel;
  Ref<Image> imgBg, imgIcon;
  std::shared_ptr<Sprite> spriteBgPass, spriteBgLock, spriteBgCurrent;
  std::shared_ptr<Sprite> spriteIconPass, spriteIconLock, spriteIconCurrent;

  void OnInit(int newLevel, ScreenSelectLevel* list, GameMode mode);
  /// Locked: lock pictures and no taps. Open: the current pictures. Shows the number.
  void SetLock(bool isLock);
  /// Passed: the pass pictures; false changes nothing.
  void SetPass(bool isPass);
  /// Selects the level and starts it in the in-game screen behind the cover.
  void OnBtnLevelClick();

  void Awake() override;
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

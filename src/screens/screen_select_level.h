#pragma once
// ScreenSelectLevel: the level list of a mode. It marks each level passed, open or locked
// from the stored progress and starts the chosen one in the in-game screen.
#include <memory>
#include <vector>

#include "game_core/game_mode.h"
#include "platform/content/template_handle.h"
#include "platform/core/ref.h"
#include "screens/screen_base.h"

namespace tw {

class Button;
class Image;
class SelectLevelItem;
class Sprite;
class Text;
class Transform;

/// Lifetime: a screen of the game scene. Its entries come from the pool service and go
/// back to it at every showing, so the list always reflects the stored progress.
class ScreenSelectLevel : public ScreenBase {
 public:
  static constexpr const char* ClassName = "ScreenSelectLevel";

  /// The template of one entry; its root carries a SelectLevelItem.
  TemplateHandle selectLevelItemPf;
  /// The parent of the entries; its layout arranges them.
  Ref<Transform> itemTf;
  /// The entries of the current showing, in level order.
  std::vector<Ref<SelectLevelItem>> selectLevelItemList;
  GameMode mode = GameMode::main;
  Ref<Text> tmpMode;
  Ref<Image> imgMode;
  std::shared_ptr<Sprite> spriteMainMode, spriteSaveGirlMode, spriteEraseMode;
  Ref<Button> btnBack;

  void OnInit() override;
  void OnShow() override;
  /// The mode's title and picture.
  void UpdateUi();
  /// Returns the last showing's entries and spawns one per level of the mode.
  void SpawnAllLevel();
  /// Hides the list and shows home again.
  void OnBtnBackClick();
  Button* BackButton() const override;

  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

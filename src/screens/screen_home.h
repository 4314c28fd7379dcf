#pragma once
// ScreenHome: the home screen. It shows each mode's progress, opens a mode's level list
// (two modes stay locked until earned) and holds the sound, language, reminder, vibration
// and dog-rescue buttons.
#include <memory>

#include "game_core/game_mode.h"
#include "platform/core/ref.h"
#include "screens/screen_base.h"

namespace tw {

class Button;
class GameObject;
class Image;
class Sprite;
class Text;

/// Lifetime: a screen of the game scene; every reference is set in content.
class ScreenHome : public ScreenBase {
 public:
  static constexpr const char* ClassName = "ScreenHome";
  /// The mode's highest passed level in green, a slash and its level count.
  /// {0} the passed count, {1} the mode's maximum, {2} the count's colour.
  static constexpr const char* kProgressFormat = "<color={2}>{0}</color>/{1}";

  Ref<Text> tmpMain, tmpSaveThem, tmpErase;
  Ref<Button> btnMainCampaign, btnSaveThem, btnErase;
  Ref<Button> btnPawguard;
  Ref<Button> btnMusic;
  /// Shown while sound is off; optional.
  Ref<GameObject> musicSettingOff;
  Ref<Button> btnLanguage;
  /// The bell: lets reminders reach the player, or stops them. Reminders stay off until
  /// the player turns them on here (or from a shell), as a phone asks first.
  Ref<Button> btnNotification;
  /// Shown while reminders are off.
  Ref<GameObject> notificationSettingOff;
  /// Has no action.
  Ref<Button> btnVibrate;
  std::shared_ptr<Sprite> spriteSaveGirlModeLock, spriteSaveGirlModeUnlock;
  std::shared_ptr<Sprite> spriteEraseModeLock, spriteEraseModeUnlock;
  Ref<GameObject> objSaveThemLock, objEraseLock;
  /// The scene the dog-rescue button loads, by its name in the build list.
  std::string dogRescueScene = "dogrescue";
  /// The passed count's colour in the progress labels, as the labels' colour markup takes
  /// it (a name or #rrggbb): set in content to one that reads on the mode buttons' faces.
  std::string progressColour = "green";

  void OnInit() override;
  void OnShow() override;
  /// The progress labels and the lock state of the two earned modes.
  void UpdateUi();

  void OnBtnMainCampaignClick();
  void OnBtnSaveThemClick();
  void OnBtnEraseClick();
  /// Flips sound and music together.
  void OnBtnMusicClick();
  void OnBtnVibrateClick();
  void OnBtnLanguageClick();
  /// Flips reminders on or off.
  void OnBtnNotificationClick();
  /// Replaces the game scene with the dog-rescue one; the services survive.
  void OnBtnPawguardClick();

  std::string_view TypeName() const override { return ClassName; }

 private:
  void OpenMode(GameMode mode);
  void ShowMusicSettingOff();
  void ShowNotificationSettingOff();
};

/// The progress text of one mode: "<color=green>12</color>/40".
std::string FormatModeProgress(int highest, int max, std::string_view colour = "green");

}  // namespace tw

/*
 * Draws the home screen from the saved progress and the state of the audio and reminder services,
 * and sends the player on to a level list, the language popup or the dog-rescue scene. OnInit
 * connects the buttons once; each later OnShow redraws what may have changed meanwhile. A
 * setting's handler changes its service first and then redraws the mark from what the service
 * answers, so the screen keeps no copy of the setting.
 */
#include "screens/screen_home.h"

#include <fmt/format.h>

#include "game_core/data_game.h"
#include "game_core/level_manager.h"
#include "localisation/needed_ref.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/game_lookup.h"
#include "screens/popup_language.h"
#include "screens/popup_manager.h"
#include "screens/screen_manager.h"
#include "screens/screen_select_level.h"
#include "services/notification_manager.h"
#include "sound/audio_manager.h"

namespace tw {

// The format numbers its arguments, so the colour is passed last although it comes first in the
// text. With fmt::runtime the format is checked only when used, so a malformed kProgressFormat
// throws here instead of failing to compile.
std::string FormatModeProgress(int highest, int max, std::string_view colour) {
  return fmt::format(fmt::runtime(ScreenHome::kProgressFormat), highest, max, colour);
}

namespace {
void Wire(const Ref<Button>& button, ScreenHome& home, const char* field, void (ScreenHome::*click)()) {
  NeededRef(button, home, field).onClick.AddListener(&home, click);
}

// A mode button that cannot be tapped until its mode is earned, with its picture and mark.
void ShowModeLock(Button& button, const std::shared_ptr<Sprite>& unlocked, const std::shared_ptr<Sprite>& locked,
                  GameObject& lockMark, bool open) {
  // One flag drives all three, so the button's response, its picture and the lock mark cannot
  // disagree.
  button.SetInteractable(open);
  if (auto* image = button.gameObject()->GetComponent<Image>()) image->SetSprite(open ? unlocked : locked);
  lockMark.SetActive(!open);
}
}  // namespace

void ScreenHome::OnInit() {
  Wire(btnMusic, *this, "btnMusic", &ScreenHome::OnBtnMusicClick);
  Wire(btnVibrate, *this, "btnVibrate", &ScreenHome::OnBtnVibrateClick);
  Wire(btnMainCampaign, *this, "btnMainCampaign", &ScreenHome::OnBtnMainCampaignClick);
  Wire(btnSaveThem, *this, "btnSaveThem", &ScreenHome::OnBtnSaveThemClick);
  Wire(btnErase, *this, "btnErase", &ScreenHome::OnBtnEraseClick);
  Wire(btnLanguage, *this, "btnLanguage", &ScreenHome::OnBtnLanguageClick);
  Wire(btnNotification, *this, "btnNotification", &ScreenHome::OnBtnNotificationClick);
  // The content has no editor wiring of its own, so the dog-rescue button is wired here too.
  Wire(btnPawguard, *this, "btnPawguard", &ScreenHome::OnBtnPawguardClick);
  // Sets both marks to the current settings before the first tap; the music mark is otherwise
  // redrawn only by its own button.
  ShowMusicSettingOff();
  ShowNotificationSettingOff();
}

void ScreenHome::OnShow() {
  ScreenBase::OnShow();
  // Progress may have grown while the screen was hidden, so labels and locks are read again on
  // each show.
  UpdateUi();
  // A shell may have said yes or no meanwhile.
  ShowNotificationSettingOff();
}

void ScreenHome::UpdateUi() {
  const DataGame& data = NeededDataGame(ClassName);
  NeededRef(tmpMain, *this, "tmpMain").SetText(FormatModeProgress(data.highestMainLevel, data.maxMainLevel, progressColour));
  NeededRef(tmpSaveThem, *this, "tmpSaveThem").SetText(FormatModeProgress(data.highestSgLevel, data.maxSgLevel, progressColour));
  NeededRef(tmpErase, *this, "tmpErase").SetText(FormatModeProgress(data.highestEraseLevel, data.maxEraseLevel, progressColour));
  // Only these two modes have a lock; the main campaign button is left as content made it.
  ShowModeLock(NeededRef(btnSaveThem, *this, "btnSaveThem"), spriteSaveGirlModeUnlock, spriteSaveGirlModeLock,
               NeededRef(objSaveThemLock, *this, "objSaveThemLock"), data.IsUnLockMode(GameMode::save));
  ShowModeLock(NeededRef(btnErase, *this, "btnErase"), spriteEraseModeUnlock, spriteEraseModeLock,
               NeededRef(objEraseLock, *this, "objEraseLock"), data.IsUnLockMode(GameMode::erase));
}

void ScreenHome::OpenMode(GameMode mode) {
  OnHide();
  // The mode is written before the level list is shown, so code that runs as the list opens
  // already reads the new one.
  NeededLevelManager(ClassName).gameMode = mode;
  ScreenManager& screens = NeededScreens(ClassName);
  screens.ShowScreen<ScreenSelectLevel>();
  // Puts this screen on the back stack, to be returned to from the level list.
  screens.Push(this);
}

void ScreenHome::OnBtnMainCampaignClick() { OpenMode(GameMode::main); }
void ScreenHome::OnBtnSaveThemClick() { OpenMode(GameMode::save); }
void ScreenHome::OnBtnEraseClick() { OpenMode(GameMode::erase); }

void ScreenHome::OnBtnMusicClick() {
  AudioManager& audio = NeededAudio(ClassName);
  // Despite their names these calls change the settings. The mark reads the sound setting alone,
  // so it speaks for music only while both are flipped together.
  audio.IsSoundChange();
  audio.IsMusicChange();
  ShowMusicSettingOff();
}

void ScreenHome::OnBtnVibrateClick() {}

void ScreenHome::OnBtnLanguageClick() { NeededPopups(ClassName).ShowPopup<PopupLanguage>(); }

void ScreenHome::OnBtnNotificationClick() {
  NotificationManager* reminders = NotificationManager::instance();
  if (!reminders) {
    log::Error("ScreenHome: the scene has no NotificationManager; the bell does nothing");
    return;
  }
  reminders->SetRemindersAllowed(!reminders->RemindersAllowed());
  ShowNotificationSettingOff();
}

void ScreenHome::OnBtnPawguardClick() {
  // On a failed load the player stays on the home screen and the name is logged.
  if (!engine().LoadScene(dogRescueScene))
    log::Error("ScreenHome: no scene named '{}' in the build list", dogRescueScene);
}

void ScreenHome::ShowNotificationSettingOff() {
  const NotificationManager* reminders = NotificationManager::instance();
  // A missing manager counts as reminders being off, so the mark is shown.
  NeededRef(notificationSettingOff, *this, "notificationSettingOff")
      .SetActive(!(reminders && reminders->RemindersAllowed()));
}

void ScreenHome::ShowMusicSettingOff() {
  // The mark is optional, and the audio manager is needed only when there is one to set.
  if (GameObject* off = musicSettingOff.get()) off->SetActive(!NeededAudio(ClassName).IsSoundOn());
}

}  // namespace tw

/*
 * Waits for the tap-to-play button, then gives way to the home screen and starts the background
 * music. Unlike ScreenHome, it does not push itself on the back stack when it leaves.
 */
#include "screens/screen_load.h"

#include "localisation/needed_ref.h"
#include "platform/ui/button.h"
#include "screens/game_lookup.h"
#include "screens/screen_home.h"
#include "screens/screen_manager.h"
#include "sound/audio_manager.h"

namespace tw {

void ScreenLoad::OnInit() {
  NeededRef(btnTapToPlay, *this, "btnTapToPlay").onClick.AddListener(this, &ScreenLoad::OnBtnTapToPlayClick);
}

void ScreenLoad::OnBtnTapToPlayClick() {
  OnHide();
  NeededScreens(ClassName).ShowScreen<ScreenHome>();
  NeededAudio(ClassName).PlayMusic(AudioType::BG_MUSIC, kMusicVolume, true);
}

}  // namespace tw

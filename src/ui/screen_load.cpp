/*
 * Waits for a tap on the play button, then gives way to ScreenHome and starts the background
 * music.
 */
#include "ui/screen_load.h"

#include "localisation/needed_ref.h"
#include "platform/ui/button.h"
#include "ui/audio_manager.h"
#include "ui/game_lookup.h"
#include "ui/screen_home.h"
#include "ui/screen_manager.h"

namespace tw {

void ScreenLoad::OnInit() {
  NeededRef(btnTapToPlay, *this, "btnTapToPlay").onClick.AddListener(this, &ScreenLoad::OnBtnTapToPlayClick);
}

void ScreenLoad::OnBtnTapToPlayClick() {
  // Hidden before the next screen shows, so the two changes are reported in that order.
  OnHide();
  NeededScreens(ClassName).ShowScreen<ScreenHome>();
  NeededAudio(ClassName).PlayMusic(AudioType::BG_MUSIC, kMusicVolume, true);
}

}  // namespace tw

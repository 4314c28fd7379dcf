#pragma once
// ScreenLoad: the start screen. A tap opens the home screen and starts the music.
#include "platform/core/ref.h"
#include "screens/screen_base.h"

namespace tw {

class Button;

/// Lifetime: a screen of the game scene, the one shown at start; set in content.
class ScreenLoad : public ScreenBase {
 public:
  static constexpr const char* ClassName = "ScreenLoad";
  static constexpr float kMusicVolume = 0.85f;

  Ref<Button> btnTapToPlay;

  void OnInit() override;
  /// Hides this screen, shows home and plays the background music, looping.
  void OnBtnTapToPlayClick();

  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

#pragma once
// PopupTips: the tip of the level being played, and 50 brains for a video.
#include "game_core/tips_config.h"
#include "platform/core/ref.h"
#include "screens/popup_base.h"

namespace tw {

class Button;
class GameObject;
class Image;
class Text;
class Transform;

/// Lifetime: a popup of the game scene; opened by the in-game tip button, closed by its own
/// button or whenever a level instance is shown.
class PopupTips : public PopupBase {
 public:
  static constexpr const char* ClassName = "PopupTips";
  static constexpr int kVideoBrains = 50;

  Ref<Text> tmpTips;
  Ref<Image> imgTips;
  Ref<Transform> transParrentTips;
  /// The live animated tip, or null.
  Ref<GameObject> currentEraseTip;
  Ref<Button> btnShowAds, btnClose;

  void OnInit() override;
  void OnShow() override;
  /// Fills the popup with one tip; a None tip leaves it as it was.
  void Setup(const TipConfigData& tipData);
  void OnBtnCloseClick();
  void OnBtnShowAdsClick();
  Button* BackButton() const override;
  std::string_view TypeName() const override { return ClassName; }

 private:
  void RemoveAnimatedTip();
};

}  // namespace tw

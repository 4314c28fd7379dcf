#pragma once
// ScreenShop: the shop, shown over the in-game screen. Its free item pays brains for a
// rewarded video.
#include "platform/core/ref.h"
#include "screens/screen_base.h"

namespace tw {

class Button;

/// Lifetime: a screen of the game scene; its buttons are set in content.
class ScreenShop : public ScreenBase {
 public:
  static constexpr const char* ClassName = "ScreenShop";
  /// The free item's placement: the empty one.
  static constexpr const char* kFreeItemPlacement = "";

  Ref<Button> btnClose;
  Ref<Button> btnFreeItem;

  void OnInit() override;
  void OnShow() override;

  /// Hides the shop; the in-game screen under it stays as it was.
  void OnBtnCloseClick();
  /// Asks for a rewarded video; the reward adds 50 brains.
  void OnBtnFreeItemClick();

  Button* BackButton() const override;
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

#pragma once
// PopupLanguage: the list of languages; its rows (ItemLanguageCountry) switch the language.
#include "platform/core/ref.h"
#include "screens/popup_base.h"

namespace tw {

class Button;

/// Lifetime: a popup of the game scene, hidden at start; its rows are children set in
/// content and look after themselves.
class PopupLanguage : public PopupBase {
 public:
  static constexpr const char* ClassName = "PopupLanguage";

  Ref<Button> btnClose;

  void OnInit() override;
  void OnShow() override;
  void OnBtnCloseClick();

  Button* BackButton() const override;
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

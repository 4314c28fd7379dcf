/*
 * Binds the close button to OnHide and offers the same button through BackButton, so both lead to
 * one way of closing.
 */
#include "screens/popup_language.h"

#include "localisation/needed_ref.h"
#include "platform/ui/button.h"

namespace tw {

void PopupLanguage::OnInit() {
  NeededRef(btnClose, *this, "btnClose").onClick.AddListener(this, &PopupLanguage::OnBtnCloseClick);
}

void PopupLanguage::OnShow() { PopupBase::OnShow(); }

void PopupLanguage::OnBtnCloseClick() { OnHide(); }

Button* PopupLanguage::BackButton() const { return btnClose.get(); }

}  // namespace tw

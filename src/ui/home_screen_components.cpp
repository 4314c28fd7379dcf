/*
 * Binds the field names used in content to members of ScreenShop, two popups and
 * DogRescuePlaceholder, in the registry the caller passes.
 */
#include "ui/home_screen_components.h"

#include "platform/content/component_type.h"
#include "platform/render/sprite_field.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/dog_rescue_placeholder.h"
#include "ui/popup_internet_connection.h"
#include "ui/popup_language.h"
#include "ui/screen_shop.h"
#include "ui/ui_framework_components.h"

namespace tw {

void RegisterHomeScreenComponents(ComponentRegistry& registry) {
  // The strings have to match the content files: a member can be renamed freely, but a changed
  // string no longer fits files that use the old one.
  ComponentType<ScreenShop>(registry, ScreenShop::ClassName)
      .Field("btnClose", &ScreenShop::btnClose)
      .Field("btnFreeItem", &ScreenShop::btnFreeItem);

  // The popup's own field is added to what PopupBaseFields returns, after the shared ones.
  ComponentType<PopupLanguage> language(registry, PopupLanguage::ClassName);
  PopupBaseFields(language).Field("btnClose", &PopupLanguage::btnClose);
  ComponentType<PopupInternetConnection> offline(registry, PopupInternetConnection::ClassName);
  PopupBaseFields(offline).Field("btnOk", &PopupInternetConnection::btnOk);

  ComponentType<DogRescuePlaceholder>(registry, DogRescuePlaceholder::ClassName)
      .Field("btnBack", &DogRescuePlaceholder::btnBack)
      .Field("gameScene", &DogRescuePlaceholder::gameScene);
}

}  // namespace tw

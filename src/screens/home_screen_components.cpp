/*
 * Runs a flat list of registrations: each block opens a ComponentType under the class's ClassName
 * and chains its members, the content name beside the member pointer. No screen is built here; the
 * loader uses the entries later, when it meets these types in a scene or template. The blocks
 * share only the registry. A changed name string must be changed in content too, while a member
 * can be renamed freely as long as its string stays.
 */
#include "screens/home_screen_components.h"

#include "platform/content/component_type.h"
#include "platform/render/sprite_field.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/dog_rescue_placeholder.h"
#include "screens/popup_internet_connection.h"
#include "screens/popup_language.h"
#include "screens/screen_home.h"
#include "screens/screen_load.h"
#include "screens/screen_select_level.h"
#include "screens/screen_shop.h"
#include "screens/select_level_item.h"
#include "screens/ui_framework_components.h"

namespace tw {

void RegisterHomeScreenComponents(ComponentRegistry& registry) {
  ComponentType<ScreenLoad>(registry, ScreenLoad::ClassName).Field("btnTapToPlay", &ScreenLoad::btnTapToPlay);

  using H = ScreenHome;
  // musicSettingOff is the only Optional field of this screen, unlike its sibling
  // notificationSettingOff, so code that uses it must allow for it being unset.
  ComponentType<H>(registry, H::ClassName)
      .Field("tmpMain", &H::tmpMain)
      .Field("tmpSaveThem", &H::tmpSaveThem)
      .Field("tmpErase", &H::tmpErase)
      .Field("btnMainCampaign", &H::btnMainCampaign)
      .Field("btnSaveThem", &H::btnSaveThem)
      .Field("btnErase", &H::btnErase)
      .Field("btnPawguard", &H::btnPawguard)
      .Field("btnMusic", &H::btnMusic)
      .Optional("musicSettingOff", &H::musicSettingOff)
      .Field("btnLanguage", &H::btnLanguage)
      .Field("btnNotification", &H::btnNotification)
      .Field("notificationSettingOff", &H::notificationSettingOff)
      .Field("btnVibrate", &H::btnVibrate)
      .Field("spriteSaveGirlModeLock", &H::spriteSaveGirlModeLock)
      .Field("spriteSaveGirlModeUnlock", &H::spriteSaveGirlModeUnlock)
      .Field("spriteEraseModeLock", &H::spriteEraseModeLock)
      .Field("spriteEraseModeUnlock", &H::spriteEraseModeUnlock)
      .Field("objSaveThemLock", &H::objSaveThemLock)
      .Field("objEraseLock", &H::objEraseLock)
      .Field("dogRescueScene", &H::dogRescueScene)
      .Field("progressColour", &H::progressColour);

  using L = ScreenSelectLevel;
  // The getter at the end of this chain returns by value, so a reader receives a copy and cannot
  // change the screen's own list through it.
  ComponentType<L>(registry, L::ClassName)
      .Field("selectLevelItemPf", &L::selectLevelItemPf)
      .Field("itemTf", &L::itemTf)
      .Field("tmpMode", &L::tmpMode)
      .Field("imgMode", &L::imgMode)
      .Field("spriteMainMode", &L::spriteMainMode)
      .Field("spriteSaveGirlMode", &L::spriteSaveGirlMode)
      .Field("spriteEraseMode", &L::spriteEraseMode)
      .Field("btnBack", &L::btnBack)
      // Built at run time from the pool, so read-only: scenarios press entries through it.
      .Getter("selectLevelItemList", [](const L& l) { return l.selectLevelItemList; });

  using I = SelectLevelItem;
  // Pass, Lock and Current each have a background sprite and an icon sprite, so a further state
  // would need both. tmpLevel may be left out of an entry's content.
  ComponentType<I>(registry, I::ClassName)
      .Field("btnLevel", &I::btnLevel)
      .Optional("tmpLevel", &I::tmpLevel)
      .Field("imgBg", &I::imgBg)
      .Field("imgIcon", &I::imgIcon)
      .Field("spriteBgPass", &I::spriteBgPass)
      .Field("spriteBgLock", &I::spriteBgLock)
      .Field("spriteBgCurrent", &I::spriteBgCurrent)
      .Field("spriteIconPass", &I::spriteIconPass)
      .Field("spriteIconLock", &I::spriteIconLock)
      .Field("spriteIconCurrent", &I::spriteIconCurrent);

  ComponentType<ScreenShop>(registry, ScreenShop::ClassName)
      .Field("btnClose", &ScreenShop::btnClose)
      .Field("btnFreeItem", &ScreenShop::btnFreeItem);

  // Both popups use named locals, because PopupBaseFields takes the open registration and hands
  // back something to chain the popup's own button onto.
  ComponentType<PopupLanguage> language(registry, PopupLanguage::ClassName);
  PopupBaseFields(language).Field("btnClose", &PopupLanguage::btnClose);
  ComponentType<PopupInternetConnection> offline(registry, PopupInternetConnection::ClassName);
  PopupBaseFields(offline).Field("btnOk", &PopupInternetConnection::btnOk);

  // Registered along with the screens, although it belongs to a separate scene, so that one
  // start-up call covers it too.
  ComponentType<DogRescuePlaceholder>(registry, DogRescuePlaceholder::ClassName)
      .Field("btnBack", &DogRescuePlaceholder::btnBack)
      .Field("gameScene", &DogRescuePlaceholder::gameScene);
}

}  // namespace tw

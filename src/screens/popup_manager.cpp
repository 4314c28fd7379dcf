/*
 * Indexes the popups by name at start, prepares and hides them, then forwards show and hide
 * requests. Lookup by class works only when a popup's GetName equals its class name.
 */
#include "screens/popup_manager.h"

#include "game_core/ui_hooks.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"

namespace tw {

void PopupManager::Start() {
  SetInstance(this);
  dicPopups.clear();
  for (std::size_t i = 0; i < arrPopups.size(); ++i) {
    PopupBase* popup = arrPopups[i].get();
    if (!popup) {
      log::Error("PopupManager '{}': arrPopups[{}] names no live popup", gameObject()->Path(), i);
      continue;
    }
    // A later popup of the same name stays out of the map, yet is still initialised, hidden and
    // released through arrPopups.
    dicPopups.try_emplace(popup->GetName(), popup);
  }
  // Every popup starts hidden, whatever the scene saved.
  for (const Ref<PopupBase>& ref : arrPopups)
    if (PopupBase* p = ref.get()) {
      p->OnInit();
      p->OnHide();
    }
  // Must follow the hiding loop, which would otherwise close this notice at once.
  if (const UiHooks* hooks = UiHooks::Find(engine()); hooks && !hooks->online()) ShowPopup(kOfflinePopup);
}

void PopupManager::OnDestroy() {
  for (const Ref<PopupBase>& ref : arrPopups)
    if (PopupBase* p = ref.get()) p->OnRelease();
}

PopupBase* PopupManager::GetPopup(std::string_view name) const {
  auto it = dicPopups.find(name);
  return it == dicPopups.end() ? nullptr : it->second.get();
}

PopupBase* PopupManager::ShowPopup(std::string_view name) {
  PopupBase* p = GetPopup(name);
  if (p) p->OnShow();
  return p;
}

PopupBase* PopupManager::HidePopup(std::string_view name) {
  PopupBase* p = GetPopup(name);
  if (p) p->OnHide();
  return p;
}

PopupBase* PopupManager::TopPopup() const {
  PopupBase* top = nullptr;
  // The latest stamp wins, not map order: of two open popups stamped 4 and 9, the second is
  // returned.
  for (const auto& [name, ref] : dicPopups)
    if (PopupBase* p = ref.get(); p && p->gameObject()->activeInHierarchy())
      if (!top || p->showStamp() > top->showStamp()) top = p;
  return top;
}

}  // namespace tw

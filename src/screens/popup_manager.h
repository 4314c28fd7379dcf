#pragma once
// PopupManager: finds the scene's popups by class, hides them all at start, and shows and
// hides them on request.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "screens/class_name.h"
#include "screens/popup_base.h"
#include "screens/scene_instance.h"

namespace tw {

/// Lifetime: a component of the game scene; a new scene brings a new manager.
class PopupManager : public SceneInstance<PopupManager> {
 public:
  static constexpr const char* ClassName = "PopupManager";
  /// The popup shown at start when the device is offline.
  static constexpr std::string_view kOfflinePopup = "PopupInternetConnection";

  /// Set in content.
  std::vector<Ref<PopupBase>> arrPopups;
  /// Set at start: popup name to popup, the first of each name.
  std::map<std::string, Ref<PopupBase>, std::less<>> dicPopups;

  /// Shows the popup of class T and returns it; null, silently, when none is registered.
  template <class T>
  T* ShowPopup() {
    return dynamic_cast<T*>(ShowPopup(ClassNameOf<T>()));
  }
  template <class T>
  T* HidePopup() {
    return dynamic_cast<T*>(HidePopup(ClassNameOf<T>()));
  }
  template <class T>
  T* GetPopup() const {
    return dynamic_cast<T*>(GetPopup(ClassNameOf<T>()));
  }
  /// The same by class name, for a popup whose class this code cannot see.
  PopupBase* ShowPopup(std::string_view name);
  PopupBase* HidePopup(std::string_view name);
  PopupBase* GetPopup(std::string_view name) const;

  /// The visible popup shown last, or null.
  PopupBase* TopPopup() const;

  void Start() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return ClassName; }

};

}  // namespace tw

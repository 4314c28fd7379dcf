#pragma once
// ScreenManager: finds the scene's screens by class, shows and hides them, and keeps the
// back stack that the back buttons return through.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "screens/class_name.h"
#include "screens/scene_instance.h"
#include "screens/screen_base.h"

namespace tw {

/// Lifetime: a component of the game scene; a new scene brings a new manager. Showing a
/// screen never hides another: the caller hides the screen it leaves.
class ScreenManager : public SceneInstance<ScreenManager> {
 public:
  static constexpr const char* ClassName = "ScreenManager";

  /// Set in content.
  std::vector<Ref<ScreenBase>> arrScreens;
  /// Set at start: screen name to screen, the first of each name.
  std::map<std::string, Ref<ScreenBase>, std::less<>> dicScreens;
  /// Last in, first out.
  std::vector<Ref<ScreenBase>> screenStack;

  /// Shows the screen of class T and returns it; null, with an error line, when no screen
  /// of that class is registered.
  template <class T>
  T* ShowScreen() {
    ScreenBase* s = Registered(ClassNameOf<T>());
    if (s) s->OnShow();
    return dynamic_cast<T*>(s);
  }
  /// The same with OnHide.
  template <class T>
  T* HideScreen() {
    ScreenBase* s = Registered(ClassNameOf<T>());
    if (s) s->OnHide();
    return dynamic_cast<T*>(s);
  }
  template <class T>
  T* GetScreen() const {
    return dynamic_cast<T*>(Registered(ClassNameOf<T>()));
  }
  /// The screen registered under `name`, or null with the "Invalid screen" error line.
  ScreenBase* Registered(std::string_view name) const;

  /// Pushes unless the screen is already somewhere in the stack.
  void Push(ScreenBase* screen);
  /// Takes the top screen off the stack; null (with an error line) when it is empty.
  ScreenBase* Pop();
  /// Takes the top screen off the stack and shows it; nothing with an empty stack.
  void ShowBackScreen();
  void ClearStack() { screenStack.clear(); }
  /// The visible registered screen shown last, or null.
  ScreenBase* TopScreen() const;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return ClassName; }

 private:
  std::vector<Ref<ScreenBase>> registrationOrder_;
};

}  // namespace tw

/*
 * Start turns the screens set in content into a name lookup and an ordered list; showing and
 * hiding go through the lookup, and the search for the top screen goes through the list. The back
 * stack is separate state that holds the screens to return to, and Push and Pop leave visibility
 * alone. Update passes the back key on every frame.
 */
#include "screens/screen_manager.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "screens/back_key.h"
#include "screens/return_home_mark.h"
#include "screens/screen_load.h"

namespace tw {

void ScreenManager::Start() {
  SetInstance(this);
  dicScreens.clear();
  registrationOrder_.clear();
  for (std::size_t i = 0; i < arrScreens.size(); ++i) {
    ScreenBase* screen = arrScreens[i].get();
    if (!screen) {
      log::Error("ScreenManager '{}': arrScreens[{}] names no live screen", gameObject()->Path(), i);
      continue;
    }
    const std::string& name = screen->GetName();
    if (dicScreens.contains(name)) {
      log::Error("Invalid screen name {} of gameObject {}", name, screen->gameObject()->name());
      continue;
    }
    dicScreens.emplace(name, screen);
    registrationOrder_.emplace_back(screen);
  }
  // A second pass, so that a screen's OnInit can already look up any other registered screen,
  // whatever their order in content.
  for (const Ref<ScreenBase>& screen : registrationOrder_)
    if (ScreenBase* s = screen.get()) s->OnInit();
  // Back from another scene: the start screen is passed as its tap would pass it.
  if (TakeReturnHomeMark(engine()))
    if (auto it = dicScreens.find(ScreenLoad::ClassName); it != dicScreens.end())
      if (auto* start = dynamic_cast<ScreenLoad*>(it->second.get())) start->OnBtnTapToPlayClick();
}

void ScreenManager::Update() { DispatchBackKey(engine()); }

void ScreenManager::OnDestroy() {
  for (const Ref<ScreenBase>& screen : arrScreens)
    if (ScreenBase* s = screen.get()) s->OnRelease();
}

ScreenBase* ScreenManager::Registered(std::string_view name) const {
  auto it = dicScreens.find(name);
  // An entry whose screen is gone gets the same answer as an unknown name: null and the error
  // line.
  ScreenBase* s = it == dicScreens.end() ? nullptr : it->second.get();
  if (!s) log::Error("Invalid screen {}", name);
  return s;
}

void ScreenManager::Push(ScreenBase* screen) {
  if (!screen) return;
  // A screen already stacked keeps its old place: pushing A onto A, B leaves A, B, and the next
  // return still goes to B.
  if (std::any_of(screenStack.begin(), screenStack.end(), [&](const Ref<ScreenBase>& s) { return s == screen; }))
    return;
  screenStack.emplace_back(screen);
}

ScreenBase* ScreenManager::Pop() {
  if (screenStack.empty()) {
    log::Error("ScreenManager: Pop on an empty back stack");
    return nullptr;
  }
  ScreenBase* top = screenStack.back().get();
  screenStack.pop_back();
  return top;
}

// Compares show stamps among active screens: with stamps 3 and 7 the second wins. On equal stamps
// the one registered first stays.
ScreenBase* ScreenManager::TopScreen() const {
  ScreenBase* top = nullptr;
  for (const Ref<ScreenBase>& ref : registrationOrder_)
    if (ScreenBase* s = ref.get(); s && s->gameObject()->activeInHierarchy())
      if (!top || s->showStamp() > top->showStamp()) top = s;
  return top;
}

void ScreenManager::ShowBackScreen() {
  if (screenStack.empty()) return;
  ScreenBase* top = screenStack.back().get();
  // Popped before OnShow, so code run by the showing sees the stack without this screen.
  screenStack.pop_back();
  if (top) top->OnShow();
}

}  // namespace tw

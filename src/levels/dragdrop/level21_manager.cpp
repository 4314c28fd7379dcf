/*
 * Holds what level 21's slots share through the static instance. After accepting a sock, a slot
 * asks IsWin, and calls ShowWin when that is true.
 */
#include "levels/dragdrop/level21_manager.h"

#include "levels/dragdrop/level21_handle.h"
#include "levels/dragdrop/scene_swap.h"
#include "levels/dragdrop/slot_list.h"
#include "levels/level_registry.h"
#include "platform/content/component_type.h"

namespace tw {

namespace {

const RegisterLevel kRegistered{[](ComponentRegistry& r) {
  ComponentType<Level21Manager>(r, Level21Manager::ClassName)
      .Required("listAllItems", &Level21Manager::listAllItems)
      .Field("listAsw2Items", &Level21Manager::listAsw2Items)
      .Field("firstItemType", &Level21Manager::firstItemType)
      .Field("kidColdGO", &Level21Manager::kidColdGO)
      .Field("kidHappyGO", &Level21Manager::kidHappyGO);
}};

}  // namespace

Level21Manager* Level21Manager::instance = nullptr;

void Level21Manager::Awake() { instance = this; }

void Level21Manager::OnDestroy() {
  // A newer manager may have claimed the pointer in its Awake already; the test keeps the old one
  // from clearing it.
  if (instance == this) instance = nullptr;
}

bool Level21Manager::IsWin() const { return AllSlotsDone(listAllItems); }

void Level21Manager::ShowWin() {
  HideSolved(kidColdGO.get());
  ShowSolved(kidHappyGO.get());
}

}  // namespace tw

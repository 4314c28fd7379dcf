#include "levels/dragdrop/level24_manager.h"

#include "levels/dragdrop/level24_handle.h"
#include "levels/dragdrop/slot_list.h"
#include "levels/level_registry.h"
#include "platform/content/component_type.h"

namespace tw {

namespace {

const RegisterLevel kRegistered{[](ComponentRegistry& r) {
  ComponentType<Level24Manager>(r, Level24Manager::ClassName).Required("listAllItems", &Level24Manager::listAllItems);
}};

}  // namespace

Level24Manager* Level24Manager::instance = nullptr;

void Level24Manager::Awake() { instance = this; }

void Level24Manager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

bool Level24Manager::IsWin() const { return AllSlotsDone(listAllItems); }

}  // namespace tw

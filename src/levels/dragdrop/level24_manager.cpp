/*
 * Keeps level 24's slot list behind the static instance. A full slot uses FreeSlotOf to pass an
 * item on, and the accepting slot then asks IsWin.
 */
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

Level24Handle* Level24Manager::FreeSlotOf(AnswerType type) const {
  // List order decides between several open slots of one type. Dead references are skipped here,
  // yet they still keep IsWin false.
  for (const Ref<Level24Handle>& ref : listAllItems)
    if (Level24Handle* slot = ref.get(); slot && !slot->isDone && slot->type == type) return slot;
  return nullptr;
}

}  // namespace tw

#include "levels/dragdrop/level24_handle.h"

#include "levels/dragdrop/drag_drop_components.h"
#include "levels/dragdrop/level24_item_drag_and_drop.h"
#include "levels/dragdrop/level24_manager.h"
#include "levels/level_play.h"
#include "levels/level_registry.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"

namespace tw {

namespace {

// "type" names the component itself in content, so the slot's tag is written "answerType".
const RegisterLevel kRegistered{
    [](ComponentRegistry& r) { DropHandleType<Level24Handle>(r).Field("answerType", &Level24Handle::type); }};

}  // namespace

void Level24Handle::OnTriggerStay2D(Collider2D& other) {
  Level24Manager* manager = Level24Manager::instance;
  if (!manager) {
    log::Error("{} on '{}': the level has no Level24Manager to judge the slots", TypeName(), gameObject()->name());
    return;
  }
  // A fruit dropped on the apple already in the basket still belongs in the basket: a full
  // place hands its kind on to a free place of the same kind.
  Level24Handle* place = isDone ? manager->FreeSlotOf(type) : this;
  if (!place) return;
  Level24ItemDragAndDrop* item = place->ReleasedItem<Level24ItemDragAndDrop>(other);
  // A locked item already sits in its own slot: one that also overlaps a free slot of its
  // type must not move there and leave a slot counted full with nothing in it.
  if (!item || !item->isCanDrag || item->type != type) return;
  LevelPlay::PlaySound(AudioType::CLICK_RIGHT);
  item->transform()->SetParent(place->transform(), false);
  if (RectTransform* rt = item->rectTransform.get()) rt->SetAnchoredPosition({0, 0});
  item->isCanDrag = false;
  place->isDone = true;
  if (manager->IsWin()) place->OnCompletedLevelHandle();
}

void Level24Handle::OnCompletedLevelHandle() { StartWinPulse(); }

}  // namespace tw

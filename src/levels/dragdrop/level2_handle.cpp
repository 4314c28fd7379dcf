/*
 * Completes the level when a released MaskRange item rests on the target, fading the night in and
 * starting the win pulse.
 */
#include "levels/dragdrop/level2_handle.h"

#include "levels/dragdrop/drag_drop_components.h"
#include "levels/dragdrop/level2_item_drag_and_drop.h"
#include "levels/dragdrop/scene_swap.h"
#include "levels/level_registry.h"

namespace tw {

namespace {

const RegisterLevel kRegistered{
    [](ComponentRegistry& r) { DropHandleType<Level2Handle>(r).Required("nightGO", &Level2Handle::nightGO); }};

}  // namespace

void Level2Handle::OnTriggerStay2D(Collider2D& other) {
  Level2ItemDragAndDrop* item = ReleasedItem<Level2ItemDragAndDrop>(other);
  // An item with another tag returns before isDone is set, so the target stays open for the right
  // one.
  if (!item || item->type != AnswerType::MaskRange) return;
  isDone = true;
  OnCompletedLevelHandle();
}

void Level2Handle::OnCompletedLevelHandle() {
  DropHandleBase::OnCompletedLevelHandle();
  ShowSolved(nightGO.get(), kNightFade);
  StartWinPulse();
}

}  // namespace tw

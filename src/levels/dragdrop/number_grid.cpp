/*
 * Runs the cycle number-grid levels share: a released tile on an open slot is snapped to it,
 * locked and registered with the manager, and a full grid is judged. An entry in `dicts` and its
 * slot's isDone belong together, so ChangeStateOfItem clears both. Levels supply Place, IsFull and
 * IsWin.
 */
#include "levels/dragdrop/number_grid.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"

namespace tw {

void NumberTile::OnEndDrag(PointerEventData&) {
  EndDragging();
  ReturnUnlessTaken(kReturnDelay);
}

void NumberTile::LeaveSlot() {
  NumberGridManager* grid = Grid();
  if (!grid || !grid->IsExsist(Key())) return;
  isCanDrag = true;
  grid->ChangeStateOfItem(Key());
}

void NumberSlot::OnTriggerStay2D(Collider2D& other) {
  GameObject* o = other.gameObject();
  NumberTile* tile = o ? o->GetComponent<NumberTile>() : nullptr;
  if (!tile || tile->isDragging) return;
  NumberGridManager* grid = Grid();
  if (!grid) return;
  if (!isDone) {
    if (RectTransform* rt = tile->rectTransform.get())
      if (RectTransform* own = gameObject()->rectTransform()) rt->SetAnchoredPosition(own->anchoredPosition());
    tile->isCanDrag = false;
    isDone = true;
    value = tile->value;
    grid->Place(tile->Key(), *this);
  }
  // Reached for a filled slot too, so a full wrong grid is judged repeatedly; isIncorrect holds
  // back a new pulse until the last one ends.
  grid->Judge(*this);
}

void NumberGridManager::ChangeStateOfItem(const std::string& key) {
  const auto it = dicts.find(key);
  if (it == dicts.end()) return;
  if (NumberSlot* slot = it->second.get()) slot->isDone = false;
  dicts.erase(it);
}

void NumberGridManager::Judge(NumberSlot& slot) {
  if (!IsFull()) return;
  if (IsWin())
    slot.OnCompletedLevelHandle();
  else
    Incorrect();
}

void NumberGridManager::Incorrect() {
  if (isWin || isIncorrect) return;
  isIncorrect = true;
  // The manager may be gone when the pulse ends, so the callback checks a Ref instead of using
  // `this`.
  Ref<NumberGridManager> self(this);
  QuickWrongPulse(incorectGO.get(), [self] {
    NumberGridManager* grid = self.get();
    if (!grid) return;
    if (GameObject* mark = grid->incorectGO.get()) mark->SetActive(false);
    grid->isIncorrect = false;
  }, kWrongHalfPulse);
}

}  // namespace tw

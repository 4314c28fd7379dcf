/*
 * Keeps a running count of clouds outside the zone: trigger exits raise it and trigger stays lower
 * it. Each item's isDone records whether it is in the count, so the two must change together. A
 * bus event can clear isCanWin, which blocks the win but not the counting.
 */
#include "levels/dragdrop/level14_handle.h"

#include "game_core/events_key.h"
#include "game_core/observer.h"
#include "levels/dragdrop/drag_drop_components.h"
#include "levels/dragdrop/level14_item_drag_and_drop.h"
#include "levels/level_registry.h"
#include "platform/log/log.h"

namespace tw {

namespace {

const RegisterLevel kRegistered{[](ComponentRegistry& r) {
  DropHandleType<Level14Handle>(r)
      .Required("cloudGO", &Level14Handle::cloudGO)
      .Required("coolGirlGO", &Level14Handle::coolGirlGO)
      .Required("bikiniGirlGO", &Level14Handle::bikiniGirlGO)
      .Field("countMoveDone", &Level14Handle::countMoveDone)
      .Field("isCanWin", &Level14Handle::isCanWin);
}};

Level14ItemDragAndDrop* ItemOf(Collider2D& other) {
  GameObject* o = other.gameObject();
  return o ? o->GetComponent<Level14ItemDragAndDrop>() : nullptr;
}

}  // namespace

void Level14Handle::Start() {
  // Overrides whatever value content gave isCanWin, so each start begins with the win allowed.
  isCanWin = true;
  if (Observer* bus = Observer::Instance()) {
    bus->AddListener(EventsKey::CHECK_COMPLTETD_LEVEL_14, checkCompletedHandle);
    subscribed_ = true;
  } else {
    log::Error("Level14Handle on '{}': no event bus; leaving the level cannot stop its win", gameObject()->name());
  }
}

void Level14Handle::OnDisable() {
  if (!subscribed_) return;
  // The bus is looked up again because it may be gone by now; subscribed_ drops either way.
  if (Observer* bus = Observer::Instance()) bus->RemoveListener(EventsKey::CHECK_COMPLTETD_LEVEL_14, checkCompletedHandle);
  subscribed_ = false;
}

void Level14Handle::OnCheckCompleted(const EventParam& param) {
  // A payload that is not a bool leaves isCanWin as it was.
  if (const bool* canWin = ParamAs<bool>(param)) isCanWin = *canWin;
}

// Exits count whether or not the cloud is still held: pushing it out is enough.
void Level14Handle::OnTriggerExit2D(Collider2D& other) {
  // The isDone test stops one cloud from counting twice when several exits arrive for it.
  if (Level14ItemDragAndDrop* item = ItemOf(other); item && item->type == AnswerType::Cloud && !item->isDone) {
    ++countMoveDone;
    item->isDone = true;
  }
  // Tested on each exit, whatever left. With three clouds out, the next one makes the count 4 and
  // wins if isCanWin still holds.
  if (countMoveDone == kClouds && isCanWin) OnCompletedLevelHandle();
}

// A counted cloud back in the sky no longer counts.
void Level14Handle::OnTriggerStay2D(Collider2D& other) {
  Level14ItemDragAndDrop* item = ItemOf(other);
  // Stay calls repeat, but clearing isDone makes only the first one subtract: 3 becomes 2 once,
  // and the cloud must leave again to be recounted.
  if (!item || !item->isDone || countMoveDone <= 0) return;
  item->isDone = false;
  --countMoveDone;
}

void Level14Handle::OnCompletedLevelHandle() {
  DropHandleBase::OnCompletedLevelHandle();
  if (GameObject* o = cloudGO.get()) o->SetActive(false);
  if (GameObject* o = coolGirlGO.get()) o->SetActive(false);
  if (GameObject* o = bikiniGirlGO.get()) o->SetActive(true);
  StartWinPulse();
}

}  // namespace tw

/*
 * Sends false over the event bus on leaving, which a subscribed Level14Handle stores in isCanWin
 * so its win check fails; without a bus nothing is sent.
 */
#include "levels/dragdrop/level14_root.h"

#include "game_core/events_key.h"
#include "game_core/level_item_type.h"
#include "game_core/observer.h"
#include "levels/level_registry.h"

namespace tw {

namespace {

const RegisterLevel kRegistered{[](ComponentRegistry& r) { LevelItemType<Level14Root>(r); }};

}  // namespace

void Level14Root::OnLeave() {
  if (Observer* bus = Observer::Instance()) bus->InvokeEvent(EventsKey::CHECK_COMPLTETD_LEVEL_14, false);
}

}  // namespace tw

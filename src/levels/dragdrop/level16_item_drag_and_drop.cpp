/*
 * Holds the two ways a player acts on the cat: the roller paints it directly through ChangeColor,
 * while the press and hold goes over the event bus, so that component needs no reference to the
 * cat.
 */
#include "levels/dragdrop/level16_item_drag_and_drop.h"

#include "game_core/events_key.h"
#include "game_core/observer.h"
#include "levels/dragdrop/drag_drop_components.h"
#include "levels/dragdrop/level16_handle.h"
#include "levels/level_registry.h"
#include "platform/log/log.h"
#include "platform/ui/image.h"

namespace tw {

namespace {

const RegisterLevel kRegistered{[](ComponentRegistry& r) {
  PaintBrushType<Level16ItemDragAndDrop>(r);
  ComponentType<Level16PressAndHoldHandle>(r, Level16PressAndHoldHandle::ClassName)
      .Field("timeOffset", &Level16PressAndHoldHandle::timeOffset);
}};

}  // namespace

void Level16ItemDragAndDrop::ChangeColorAndCheckWin(Level16Handle& cat) {
  // The tag goes along with the colour because the cat's later hold check reads the tag.
  cat.ChangeColor(PaintColor(currentColor, true), currentColor);
  ShowWrong();
}

// Sends no verdict of its own; the subscribed cat decides whether the hold wins.
void Level16PressAndHoldHandle::I_StartHoldTimer() {
  log::Error("Call HANDLE===");
  if (Observer* bus = Observer::Instance())
    bus->InvokeEvent(EventsKey::CHECK_COMPLTETD_LEVEL_16);
  else
    log::Error("Level16PressAndHoldHandle on '{}': no event bus to raise the hold on", gameObject()->name());
}

}  // namespace tw

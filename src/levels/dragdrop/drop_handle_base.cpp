#include "levels/dragdrop/drop_handle_base.h"

#include "levels/level_play.h"
#include "platform/log/log.h"

namespace tw {

void DropHandleBase::OnDrop(PointerEventData& eventData) {
  if (eventData.pointerDrag)
    OnCheckCompletedHandle(eventData);
  else
    log::Error("Can not HANDLE OnDrop");
}

void DropHandleBase::OnCompletedLevelHandle() {
  LevelPlay::PlaySound(AudioType::CLICK_RIGHT);
}

void WinningDropHandle::OnCompletedLevelHandle() {
  DropHandleBase::OnCompletedLevelHandle();
  StartWinPulse();
}

void DropHandleBase::StartWinPulse() { LevelPlay::WinPulse(*this); }

}  // namespace tw

#include "levels/dragdrop/level21_handle.h"

#include "levels/dragdrop/drag_drop_components.h"
#include "levels/dragdrop/level21_item_drag_and_drop.h"
#include "levels/dragdrop/level21_manager.h"
#include "levels/level_play.h"
#include "levels/level_registry.h"
#include "platform/log/log.h"

namespace tw {

namespace {

// "type" names the component itself in content, so the slot's tag is written "answerType".
const RegisterLevel kRegistered{
    [](ComponentRegistry& r) { DropHandleType<Level21Handle>(r).Field("answerType", &Level21Handle::type); }};

}  // namespace

void Level21Handle::OnTriggerStay2D(Collider2D& other) {
  Level21ItemDragAndDrop* item = ReleasedItem<Level21ItemDragAndDrop>(other);
  if (!item || !item->isCanDrag) return;
  Level21Manager* manager = Level21Manager::instance;
  if (!manager) {
    log::Error("{} on '{}': the level has no Level21Manager to judge the slots", TypeName(), gameObject()->name());
    return;
  }
  if (type != AnswerType::None) {
    if (item->type != type) {
      item->BackToStart();  // its own end-of-drag still marks the miss and sends it home
      return;
    }
    log::Info("LEVEL 21 CALL");  // a trace of the accept, not a fault
    Accept(*item);
  } else {
    if (item->type == manager->firstItemType) {
      item->BackToStart();
      return;
    }
    Accept(*item);
    manager->firstItemType = item->type;
  }
  if (manager->IsWin()) {
    manager->ShowWin();
    OnCompletedLevelHandle();
  }
}

void Level21Handle::Accept(Level21ItemDragAndDrop& item) {
  SnapHere(item);
  item.isCanDrag = false;
  isDone = true;
  LevelPlay::PlaySound(AudioType::CLICK_RIGHT);
}

void Level21Handle::OnCompletedLevelHandle() { StartWinPulse(); }

}  // namespace tw

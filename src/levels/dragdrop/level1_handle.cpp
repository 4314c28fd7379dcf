#include "levels/dragdrop/level1_handle.h"

#include "levels/dragdrop/drag_and_drop_base.h"
#include "levels/dragdrop/drag_drop_components.h"
#include "levels/level_registry.h"
#include "platform/core/transform.h"

namespace tw {

namespace {

const RegisterLevel kRegistered{[](ComponentRegistry& r) { DropHandleType<Level1Handle>(r); }};

}  // namespace

void Level1Handle::OnTriggerStay2D(Collider2D& other) {
  DragAndDropBase* item = ReleasedItem<DragAndDropBase>(other);
  if (!item) return;
  isDone = true;
  if (RectTransform* rt = item->rectTransform.get())
    if (RectTransform* own = gameObject()->rectTransform()) rt->SetAnchoredPosition(own->anchoredPosition());
  item->isCanDrag = false;
  OnCompletedLevelHandle();
}

}  // namespace tw

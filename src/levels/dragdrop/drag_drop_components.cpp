#include "levels/dragdrop/drag_drop_components.h"

#include "levels/dragdrop/answer_type.h"
#include "levels/dragdrop/drag_and_drop_base.h"
#include "levels/dragdrop/drop_handle_base.h"
#include "levels/dragdrop/press_and_hold_base.h"
#include "levels/level_registry.h"

namespace tw {

namespace {

// The framework's own bases, which templates may use as they are.
const RegisterLevel kRegistered{[](ComponentRegistry& registry) {
  DefineAnswerTypeNames();
  DragItemType<DragAndDropBase>(registry);
  DropHandleType<DropHandleBase>(registry);
  ComponentType<PressAndHoldBase>(registry, PressAndHoldBase::ClassName)
      .Field("timeOffset", &PressAndHoldBase::timeOffset);
}};

}  // namespace

}  // namespace tw

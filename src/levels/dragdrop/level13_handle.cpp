/*
 * Registers Level13Handle for content; its drop behaviour is inherited from SnapTurnDropHandle.
 */
#include "levels/dragdrop/level13_handle.h"

#include "levels/dragdrop/drag_drop_components.h"
#include "levels/level_registry.h"

namespace tw {

namespace {

const RegisterLevel kRegistered{[](ComponentRegistry& r) { DropHandleType<Level13Handle>(r); }};

}  // namespace

}  // namespace tw

/*
 * Registers the handle type without fields of its own; SnapTurnDropHandle supplies the behaviour.
 */
#include "levels/dragdrop/level9_handle.h"

#include "levels/dragdrop/drag_drop_components.h"
#include "levels/level_registry.h"

namespace tw {

namespace {

const RegisterLevel kRegistered{[](ComponentRegistry& r) { DropHandleType<Level9Handle>(r); }};

}  // namespace

}  // namespace tw

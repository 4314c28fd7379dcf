/*
 * Registers the pooling, despawn, scale and frame-rate components under their class names and ties
 * their content fields to members.
 */
#include "game_core/core_helper_components.h"

#include "game_core/auto_despawn.h"
#include "game_core/display_fps.h"
#include "game_core/done_scale.h"
#include "game_core/pool_controller.h"
#include "game_core/pool_element.h"
#include "platform/content/component_type.h"

namespace tw {

void RegisterCoreHelperComponents(ComponentRegistry& registry) {
  // Content says poolManager and poolDontDestroy while the members end in Name, so keep the
  // strings as they are if a member is renamed.
  ComponentType<PoolController>(registry, PoolController::ClassName)
      .Field("poolManager", &PoolController::poolManagerName)
      .Field("poolDontDestroy", &PoolController::poolDontDestroyName);
  ComponentType<PoolElement>(registry, PoolElement::ClassName);
  ComponentType<AutoDespawn>(registry, AutoDespawn::ClassName).Field("timeLife", &AutoDespawn::timeLife);
  ComponentType<DoneScale>(registry, DoneScale::ClassName);
  ComponentType<DisplayFps>(registry, DisplayFps::ClassName);
}

}  // namespace tw

/*
 * Fills one component registry with the game's own types by handing it in turn to the register
 * function of each area, from core and levels to screens and services. It keeps no state; a new
 * area needs its call added to this list.
 */
#include "app/game_components.h"

#include "game_core/core_components.h"
#include "game_core/core_helper_components.h"
#include "game_core/level_components.h"
#include "levels/level_registry.h"
#include "localisation/localisation_components.h"
#include "screens/game_view_components.h"
#include "screens/home_screen_components.h"
#include "screens/ui_framework_components.h"
#include "services/service_components.h"

namespace tw::app {

void RegisterGameComponents(ComponentRegistry& registry) {
  RegisterCoreComponents(registry);
  RegisterCoreHelperComponents(registry);
  RegisterLevelComponents(registry);
  RegisterLevelFamilies(registry);
  RegisterLocalisationComponents(registry);
  RegisterUiFrameworkComponents(registry);
  RegisterGameViewComponents(registry);
  RegisterHomeScreenComponents(registry);
  RegisterServiceComponents(registry);
}

}  // namespace tw::app

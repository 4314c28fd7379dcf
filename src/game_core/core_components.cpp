/*
 * Binds the content names of the core components to their C++ types, and the names of their
 * content fields to the members that receive the values, so that content can create and fill them.
 */
#include "game_core/core_components.h"

#include "game_core/data_game.h"
#include "game_core/data_manager.h"
#include "game_core/loading_control.h"
#include "game_core/observer.h"
#include "game_core/remote_settings.h"
#include "game_core/text_anim.h"
#include "platform/content/component_type.h"

namespace tw {

void RegisterCoreComponents(ComponentRegistry& registry) {
  ComponentType<Observer>(registry, Observer::ClassName);
  // The strings are the names that content uses; changing one here without changing the content
  // breaks the match.
  ComponentType<DataManager>(registry, DataManager::ClassName)
      .Required("dataList", &DataManager::dataList)
      .Optional("dataConfigList", &DataManager::dataConfigList);
  ComponentType<DataGame>(registry, DataGame::ClassName).Field("isCheat", &DataGame::isCheat);
  ComponentType<RemoteSettings>(registry, RemoteSettings::ClassName);
  ComponentType<LoadingControl>(registry, LoadingControl::ClassName).Optional("slider", &LoadingControl::slider);
  ComponentType<TextAnim>(registry, TextAnim::ClassName)
      .Required("_contents", &TextAnim::_contents)
      .Field("_timeInterval", &TextAnim::_timeInterval);
}

}  // namespace tw

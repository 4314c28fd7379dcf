/*
 * Binds the core component classes to the names they are registered under and lists the data
 * members that content can set on them.
 */
#include "core/core_components.h"

#include "core/data_game.h"
#include "core/data_manager.h"
#include "core/loading_control.h"
#include "core/observer.h"
#include "core/remote_settings.h"
#include "core/text_anim.h"
#include "platform/content/component_type.h"

namespace tw {

// Each quoted field name is a key separate from the C++ member: renaming a member changes only the
// pointer beside it, while changing the string changes the key itself.
void RegisterCoreComponents(ComponentRegistry& registry) {
  ComponentType<Observer>(registry, Observer::ClassName);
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

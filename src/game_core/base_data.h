#pragma once
// Bases of what DataManager finds by class name: progress records and configuration assets.
#include <string_view>

#include "platform/core/component.h"

namespace tw {

/// A progress record kept in the preferences store. Lifetime: a component on the
/// game's service object, so it survives scene loads with DataManager.
class BaseData : public Component {
 public:
  virtual void LoadData() {}
  virtual void SaveData() {}
  /// The record's class name; DataManager's registry is keyed by it.
  virtual std::string_view GetName() const = 0;
};

/// A configuration asset (level catalogue, tips, ...). Lifetime: a component set up in content.
class BaseDataConfig : public Component {
 public:
  /// The asset's class name; DataManager::GetDataConfig finds it by that.
  virtual std::string_view GetName() const = 0;
};

}  // namespace tw

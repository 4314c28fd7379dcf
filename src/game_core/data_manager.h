#pragma once
// DataManager: the registry of progress records and configuration assets, and when
// progress is saved.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game_core/application_events.h"
#include "game_core/base_data.h"
#include "game_core/singleton.h"
#include "platform/os/date_time.h"
#include "platform/tasks/task.h"

namespace tw {

/// Lifetime: a Singleton service. Loads every record once, on creation; saves them all on
/// pause, loss of focus and quit (each change is also written at the moment it happens).
class DataManager : public Singleton<DataManager>, public ApplicationListener {
 public:
  static constexpr const char* ClassName = "DataManager";

  /// Set in content.
  std::vector<Ref<BaseDataConfig>> dataConfigList;
  std::vector<Ref<BaseData>> dataList;
  /// Set on initialisation: the first record of each name.
  std::map<std::string, Ref<BaseData>, std::less<>> dicData;
  /// When the game was first sent to the background; kUnsetDateTime until known.
  DateTime firstTimeOnTheGame = kUnsetDateTime;
  /// When this run initialised its progress.
  DateTime timeStart = kUnsetDateTime;
  /// Set only by LoadAllData.
  bool isLoaded = false;
  /// LoadAllData's pause after each record, in seconds.
  float delay = 0.1f;

  void OnInit() override;
  std::string_view TypeName() const override { return ClassName; }

  /// The record registered under T's class name, or null (with an error line naming it).
  template <class T>
  T* GetData() const {
    auto it = dicData.find(std::string_view(T::ClassName));
    T* found = it == dicData.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    if (!found) MissingEntry("progress record", T::ClassName);
    return found;
  }
  /// The first configuration asset named T's class name, or null (with an error line).
  template <class T>
  T* GetDataConfig() const {
    for (const auto& ref : dataConfigList)
      if (BaseDataConfig* c = ref.get(); c && c->GetName() == T::ClassName)
        if (T* t = dynamic_cast<T*>(c)) return t;
    MissingEntry("configuration asset", T::ClassName);
    return nullptr;
  }

  /// SaveData on every record of dataList, in order (duplicates too).
  void SaveDataAll();
  /// Reads "FirstTimeStart" into firstTimeOnTheGame; a text that does not parse is logged.
  void GetDateTime();
  /// Loads each record with a pause after each, then sets isLoaded. Start-up does not use it.
  Task LoadAllData();

  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

 private:
  static void MissingEntry(const char* what, std::string_view name);
  void SaveAndFlush();
};

}  // namespace tw

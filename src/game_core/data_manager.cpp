/*
 * Loads the progress records at start-up, indexes them by name, and writes them back when the
 * application pauses, loses focus or quits. Typed look-ups read the index dicData, while saving
 * and LoadAllData walk dataList itself. CoreServices must be attached to the engine before OnInit
 * runs, because the store and the clock come from there.
 */
#include "game_core/data_manager.h"

#include "game_core/core_services.h"
#include "game_core/data_game.h"
#include "game_core/data_key.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"

namespace tw {

void DataManager::MissingEntry(const char* what, std::string_view name) {
  log::Error("DataManager: no {} '{}' is registered; the scene must list it", what, name);
}

void DataManager::OnInit() {
  dicData.clear();
  for (std::size_t i = 0; i < dataList.size(); ++i) {
    BaseData* record = dataList[i].get();
    if (!record) {
      log::Error("DataManager: dataList[{}] names no live record", i);
      continue;
    }
    const std::string name(record->GetName());
    if (dicData.count(name)) continue;  // a second record of one name is saved but not loaded
    record->LoadData();
    dicData.emplace(name, Ref<BaseData>(record));
  }
  // A missing DataGame is only logged; start-up goes on, and later look-ups of it return null.
  if (!dicData.count(DataGame::ClassName)) MissingEntry("progress record", DataGame::ClassName);
  isLoaded = false;
  CoreServices& services = CoreServices::Of(engine());
  timeStart = services.Now();
  GetDateTime();
  // Kept last so that errors and warnings from the loading above still reach the log before it
  // goes quiet.
  if (!services.keepLog) log::SetEnabled(false);
}

void DataManager::GetDateTime() {
  PrefsStore& store = CoreServices::Prefs(engine());
  if (!store.HasKey(DataKey::FirstTimeStart)) return;
  const std::string text = store.GetString(DataKey::FirstTimeStart);
  if (auto parsed = ParseDateTime(text))
    firstTimeOnTheGame = *parsed;
  else
    log::Warn("stored '{}' = '{}' is not a date and time; the first-play date stays unknown",
              DataKey::FirstTimeStart, text);
}

void DataManager::SaveDataAll() {
  // Every record's values at pause or quit: one commit, and a crash keeps all or none.
  PrefsStore::Batch batch(CoreServices::Prefs(engine()));
  for (const auto& ref : dataList)
    if (BaseData* record = ref.get()) record->SaveData();
  batch.Commit();
}

Task DataManager::LoadAllData() {
  for (std::size_t i = 0; i < dataList.size(); ++i) {
    // The reference is read afresh after each pause, because a record may be destroyed while the
    // coroutine waits.
    if (BaseData* record = dataList[i].get()) record->LoadData();
    co_await WaitSeconds{delay};
  }
  isLoaded = true;
}

void DataManager::SaveAndFlush() {
  SaveDataAll();
  // Every write has committed already; folding the log in leaves one complete file.
  CoreServices::Prefs(engine()).Save();
}

void DataManager::OnApplicationPause(bool paused) {
  if (paused) SaveAndFlush();
}

void DataManager::OnApplicationFocus(bool focused) {
  if (!focused) SaveAndFlush();
}

void DataManager::OnApplicationQuit() { SaveAndFlush(); }

}  // namespace tw

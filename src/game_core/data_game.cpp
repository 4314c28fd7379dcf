/*
 * Keeps level progress, mode unlocks and the brain count in plain members and mirrors them to the
 * engine's preferences store. LoadData fills the members through checked reads; selecting or
 * passing a level then changes a member through a per-mode pointer and writes that mode's two
 * levels at once. The unlock flags derive from the highest levels or from flags already stored, so
 * the levels must be read first. AddBrain also announces the new count on the event bus once the
 * write is committed.
 */
#include "game_core/data_game.h"

#include <algorithm>
#include <limits>

#include "game_core/core_services.h"
#include "game_core/data_key.h"
#include "game_core/events_key.h"
#include "game_core/observer.h"
#include "platform/log/log.h"

namespace tw {

namespace {

// A stored integer with its default; a value of the wrong kind (a hand-edited text, a
// number too wide for an int) reads as the default, and says so.
int ReadInt(const PrefsStore& store, std::string_view key, int fallback) {
  const auto value = store.Find(key);
  if (!value) return fallback;
  if (const auto* i = std::get_if<std::int64_t>(&*value)) {
    // Compared at 64 bits before the cast: a stored 3000000000 is above 2147483647, so it gives
    // the fallback rather than a wrapped number.
    if (*i >= std::numeric_limits<int>::min() && *i <= std::numeric_limits<int>::max()) return static_cast<int>(*i);
    log::Warn("stored '{}' = {} does not fit a whole number; reading {}", key, *i, fallback);
    return fallback;
  }
  log::Warn("stored '{}' = '{}' is not a number; reading {}", key, std::get<std::string>(*value), fallback);
  return fallback;
}

// A stored level outside the mode's range would later name a level that does not exist.
int ReadLevel(const PrefsStore& store, std::string_view key, int fallback, int lowest, int highest) {
  const int level = ReadInt(store, key, fallback);
  if (level >= lowest && level <= highest) return level;
  // With 40 levels a stored 57 reads as 40, and a current level of 0 reads as 1. Only the returned
  // value is corrected; the store keeps its number until the next save.
  const int kept = std::clamp(level, lowest, highest);
  log::Warn("stored '{}' = {} is outside {}..{}; reading {}", key, level, lowest, highest, kept);
  return kept;
}

}  // namespace

PrefsStore& DataGame::Store() const { return CoreServices::Prefs(engine()); }

template <class Self>
auto* DataGame::CurrentOf(Self& self, GameMode mode) {
  // Taking the type from self lets one body give int* for a mutable object and const int* for a
  // const one. The null needs that same type, since every return must deduce alike.
  decltype(&self.currentMainLevel) none = nullptr;
  switch (mode) {
    case GameMode::main: return &self.currentMainLevel;
    case GameMode::save: return &self.currentSgLevel;
    case GameMode::erase: return &self.currentEraseLevel;
  }
  return none;
}

template <class Self>
auto* DataGame::HighestOf(Self& self, GameMode mode) {
  decltype(&self.highestMainLevel) none = nullptr;
  switch (mode) {
    case GameMode::main: return &self.highestMainLevel;
    case GameMode::save: return &self.highestSgLevel;
    case GameMode::erase: return &self.highestEraseLevel;
  }
  return none;
}

int* DataGame::Current(GameMode mode) { return CurrentOf(*this, mode); }
int* DataGame::Highest(GameMode mode) { return HighestOf(*this, mode); }
const int* DataGame::Current(GameMode mode) const { return CurrentOf(*this, mode); }
const int* DataGame::Highest(GameMode mode) const { return HighestOf(*this, mode); }

int DataGame::Max(GameMode mode) const {
  switch (mode) {
    case GameMode::main: return maxMainLevel;
    case GameMode::save: return maxSgLevel;
    case GameMode::erase: return maxEraseLevel;
  }
  // Zero makes CheckLevel refuse every level of an unknown mode.
  return 0;
}

void DataGame::LoadData() {
  PrefsStore& store = Store();
  // Current levels start at 1 but highest levels at 0, meaning that nothing is passed yet, so
  // IsPass(mode, 1) is false for a new player.
  currentMainLevel = ReadLevel(store, DataKey::CurrentMainLevel, 1, 1, maxMainLevel);
  currentSgLevel = ReadLevel(store, DataKey::CurrentSgLevel, 1, 1, maxSgLevel);
  currentEraseLevel = ReadLevel(store, DataKey::CurrentEraseLevel, 1, 1, maxEraseLevel);
  highestMainLevel = ReadLevel(store, DataKey::HighestMainLevel, 0, 0, maxMainLevel);
  highestSgLevel = ReadLevel(store, DataKey::HighestSgLevel, 0, 0, maxSgLevel);
  highestEraseLevel = ReadLevel(store, DataKey::HighestEraseLevel, 0, 0, maxEraseLevel);
  if (isCheat) {
    IsUnlockSgMode = true;
    IsUnlockEraseMode = true;
  } else {
    RecomputeUnlocks();
  }
  brain = ReadInt(store, DataKey::Brain, 0);
}

void DataGame::RecomputeUnlocks() {
  const PrefsStore& store = Store();
  // Passing main level 10 opens the save mode, and passing save level 10 opens the erase mode. A
  // highest of 9 with a stored 0 stays locked, while a stored nonzero flag opens the mode whatever
  // the level.
  IsUnlockSgMode = highestMainLevel >= 10 || ReadInt(store, DataKey::UnLockSgMode, 0) != 0;
  IsUnlockEraseMode = highestSgLevel >= 10 || ReadInt(store, DataKey::UnLockEraseMode, 0) != 0;
}

void DataGame::SaveData() {
  PrefsStore& store = Store();
  store.SetInt(DataKey::CurrentMainLevel, currentMainLevel);
  store.SetInt(DataKey::CurrentSgLevel, currentSgLevel);
  store.SetInt(DataKey::CurrentEraseLevel, currentEraseLevel);
  store.SetInt(DataKey::HighestMainLevel, highestMainLevel);
  store.SetInt(DataKey::HighestSgLevel, highestSgLevel);
  store.SetInt(DataKey::HighestEraseLevel, highestEraseLevel);
  store.SetInt(DataKey::Brain, brain);
  store.SetInt(DataKey::UnLockSgMode, IsUnlockSgMode ? 1 : 0);
  store.SetInt(DataKey::UnLockEraseMode, IsUnlockEraseMode ? 1 : 0);
}

void DataGame::SaveLevel(GameMode mode) {
  PrefsStore& store = Store();
  switch (mode) {
    case GameMode::main:
      store.SetInt(DataKey::CurrentMainLevel, currentMainLevel);
      store.SetInt(DataKey::HighestMainLevel, highestMainLevel);
      return;
    case GameMode::save:
      store.SetInt(DataKey::CurrentSgLevel, currentSgLevel);
      store.SetInt(DataKey::HighestSgLevel, highestSgLevel);
      return;
    case GameMode::erase:
      store.SetInt(DataKey::CurrentEraseLevel, currentEraseLevel);
      store.SetInt(DataKey::HighestEraseLevel, highestEraseLevel);
      return;
  }
}

int DataGame::GetCurrentLevel(GameMode mode) const {
  switch (mode) {
    case GameMode::save: return currentSgLevel;
    case GameMode::erase: return currentEraseLevel;
    default: return currentMainLevel;
  }
}

// Progress is one high-water mark, not a record per level: with a highest of 12, levels 1 to 12
// count as passed and 13 does not. An unknown mode reads as not passed.
bool DataGame::IsPass(GameMode mode, int level) const {
  const int* h = Highest(mode);
  return h && *h >= level;
}

bool DataGame::CheckLevel(GameMode mode, int level) const {
  return Max(mode) > 0 && Max(mode) >= level;
}

bool DataGame::IsMaxLevel(GameMode mode) const {
  const int* c = Current(mode);
  // Uses >= because OnSelectLevel stores its level unchecked, so the current one could lie past
  // the maximum.
  return c && *c >= Max(mode);
}

bool DataGame::IsUnLockMode(GameMode mode) const {
  switch (mode) {
    case GameMode::erase: return IsUnlockEraseMode;
    case GameMode::save: return IsUnlockSgMode;
    default: return true;
  }
}

void DataGame::OnSelectLevel(GameMode mode, int level) {
  int* c = Current(mode);
  if (!c) return;
  *c = level;
  SaveLevel(mode);
}

// The step stops at the mode's maximum: main level 39 goes to 40, and 40 stays at 40.
void DataGame::OnSelectNextlevel(GameMode mode) {
  int* c = Current(mode);
  if (!c) return;
  *c = std::min(*c + 1, Max(mode));
  SaveLevel(mode);
}

void DataGame::OnPassLevel(GameMode mode, int level) {
  // The max keeps a replay from lowering the mark and the min caps it: with main at 12, passing 5
  // leaves 12, passing 13 gives 13, and 45 would give 40.
  if (int* h = Highest(mode)) *h = std::min(std::max(level, *h), Max(mode));
  // Must follow the raise, since the unlocks derive from the highest level. SaveLevel does not
  // write the flags, but the next load derives them again from the stored level.
  RecomputeUnlocks();
  SaveLevel(mode);
}

void DataGame::AddBrain(int value) {
  // Summed in the wider type so the addition cannot overflow: 2147483647 + 1 becomes 2147483648
  // and is clamped back to 2147483647. In the warning, sum - value recovers the old count.
  const long long sum = static_cast<long long>(brain) + value;
  brain = static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  if (brain != sum) log::Warn("brain count {} + {} is out of range; kept at {}", sum - value, value, brain);
  Store().SetInt(DataKey::Brain, brain);
  // Inside a batch (a win) the news waits for the commit, as it waits for the write alone.
  Store().AfterCommit([] {
    // The bus is looked up when the callback runs, not when it is queued, so no pointer is held to
    // an Observer that may be gone by then.
    if (Observer* bus = Observer::Instance())
      bus->InvokeEvent(EventsKey::ON_BRAIN_UPDATE);
    else
      log::Error("no Observer in the scene: ON_BRAIN_UPDATE was not raised");
  });
}

void DataGame::ClearInGameData() {
  PrefsStore& store = Store();
  store.SetInt(DataKey::Tip, 0);
  store.SetInt(DataKey::AdAmountToSkip, 0);
}

}  // namespace tw

#pragma once
// DataGame: the player's progress per mode, the mode unlocks and the brain count.
#include <string_view>

#include "game_core/base_data.h"
#include "game_core/game_mode.h"

namespace tw {

class PrefsStore;

/// Lifetime: a component on the game's service object, beside DataManager.
/// Every brain change goes through AddBrain, which stores it and raises ON_BRAIN_UPDATE.
class DataGame : public BaseData {
 public:
  static constexpr const char* ClassName = "DataGame";

  int brain = 0;
  const int maxMainLevel = 40;
  const int maxSgLevel = 40;
  const int maxEraseLevel = 20;
  int currentMainLevel = 1;
  int currentSgLevel = 1;
  int currentEraseLevel = 1;
  int highestMainLevel = 0;
  int highestSgLevel = 0;
  int highestEraseLevel = 0;
  bool IsUnlockSgMode = false;
  bool IsUnlockEraseMode = false;
  /// Set in content: loading then opens both modes.
  bool isCheat = false;

  void LoadData() override;
  /// Writes every current and highest level, "Brain" and both unlock flags.
  void SaveData() override;
  std::string_view GetName() const override { return ClassName; }
  std::string_view TypeName() const override { return ClassName; }

  /// Writes the mode's current and highest level only.
  void SaveLevel(GameMode mode);
  /// Any mode other than save and erase reads as main.
  int GetCurrentLevel(GameMode mode) const;
  bool IsPass(GameMode mode, int level) const;
  bool CheckLevel(GameMode mode, int level) const;
  bool IsMaxLevel(GameMode mode) const;
  bool IsUnLockMode(GameMode mode) const;
  /// No range check: the level lists only offer levels of the mode.
  void OnSelectLevel(GameMode mode, int level);
  void OnSelectNextlevel(GameMode mode);
  /// Records a win: raises the highest (never past the maximum) and recomputes the unlocks.
  void OnPassLevel(GameMode mode, int level);
  /// Adds (or with a negative value takes) brains, stores the count and raises
  /// ON_BRAIN_UPDATE once it is stored (inside a prefs batch, after the batch's commit). The count saturates at the int range instead of overflowing.
  void AddBrain(int value);
  /// Forgets the tip bought and the skip video watched for the level being played.
  void ClearInGameData();

 private:
  PrefsStore& Store() const;
  void RecomputeUnlocks();
  // The mode's fields, or null for a value outside the three modes.
  template <class Self> static auto* CurrentOf(Self& self, GameMode mode);
  template <class Self> static auto* HighestOf(Self& self, GameMode mode);
  int* Current(GameMode mode);
  int* Highest(GameMode mode);
  const int* Current(GameMode mode) const;
  const int* Highest(GameMode mode) const;
  int Max(GameMode mode) const;
};

}  // namespace tw

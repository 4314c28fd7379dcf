#pragma once
// Brain amounts that more than one screen refers to.

namespace tw {

struct GameConfig {
  /// Brains for winning a level for the first time.
  static constexpr int BrainPerLevel = 10;
  static constexpr int BrainInShop = 50;
  static constexpr int BrainInGame = 50;
  static constexpr int BrainInWinGame = 50;
  static constexpr int BrainInTip = 50;
};

}  // namespace tw

#pragma once
// AdType: why the player watches a rewarded video, and the placement string each caller
// passes with its request.
#include <optional>
#include <string_view>

namespace tw {

enum class AdType {
  None = 0,
  BRAINS_INGAME = 1,        // in-game brain button: +50 brains
  TIPS_INGAME = 2,          // in-game tip button: unlocks the level's tip
  SKIP_INGAME = 3,          // in-game skip button: one of the two ads a skip takes
  CONGRAT_75_BRAINS = 4,    // result popup: +75 brains, then on as Next
  TIPS_SHOW_50_BRAINS = 5,  // tips popup: +50 brains
  FREE_ITEM_SHOP = 6,       // shop's free item: +50 brains
};

/// The placement string of a reason; empty for None and for the shop's free item.
std::string_view AdPlacement(AdType type);
/// The reason a placement string names (the empty string names the shop's free item).
std::optional<AdType> AdTypeFromPlacement(std::string_view placement);

}  // namespace tw

/*
 * Translates rewarded video reasons to placement strings and back by scanning one table, so both
 * directions read the same pairs.
 */
#include "services/ad_type.h"

#include <array>
#include <utility>

namespace tw {
namespace {

// The size is written out, so a new reason needs its row and a higher count. Strings must differ,
// as the reverse lookup returns the first match.
constexpr std::array<std::pair<AdType, std::string_view>, 6> kPlacements{{
    {AdType::BRAINS_INGAME, "brain_ingame"},
    {AdType::TIPS_INGAME, "tip"},
    {AdType::SKIP_INGAME, "skip"},
    {AdType::CONGRAT_75_BRAINS, "75_brains"},
    {AdType::TIPS_SHOW_50_BRAINS, "50_brains"},
    {AdType::FREE_ITEM_SHOP, ""},
}};

}  // namespace

std::string_view AdPlacement(AdType type) {
  for (const auto& [t, p] : kPlacements)
    if (t == type) return p;
  return {};
}

std::optional<AdType> AdTypeFromPlacement(std::string_view placement) {
  for (const auto& [t, p] : kPlacements)
    if (p == placement) return t;
  return std::nullopt;
}

}  // namespace tw

/*
 * Serves tag names from one table in which a name's position is the tag's number, so the table
 * must follow the enumeration's order and length.
 */
#include "levels/dragdrop/answer_type.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/content/field_traits.h"

namespace tw {

namespace {

// Indexed by value: the enumeration has no gaps.
constexpr std::array<std::string_view, 24> kNames{
    "None",         "Matchstick",       "Phone",           "Toilet",         "UndercutSt",
    "LongSt",       "MenSt",            "Dollas",          "CornerLeft",     "ConerRight",
    "CircleTop",    "CornerBottom",     "CircleLeft",      "CircleRight",    "GreenPaintBucket",
    "BluePaintBucket", "RedPaintBucket", "BlackPaintBucket", "Dog",          "Cat",
    "Cloud",        "WinRegion",        "LoseRegion",      "MaskRange",
};

}  // namespace

std::string AnswerTypeName(AnswerType type) {
  // A negative tag turns into a huge unsigned number, so one comparison rejects both ends: 23
  // gives "MaskRange", while 24 and -1 come back as "24" and "-1".
  const auto i = static_cast<std::size_t>(type);
  if (i < kNames.size()) return std::string(kNames[i]);
  return std::to_string(static_cast<std::int32_t>(type));
}

void DefineAnswerTypeNames() {
  // Both lists are replaced, not extended, so a repeated call leaves the same pairs, matched by
  // index.
  EnumNames<AnswerType>::names().assign(kNames.begin(), kNames.end());
  EnumNames<AnswerType>::values().clear();
  for (std::size_t i = 0; i < kNames.size(); ++i)
    EnumNames<AnswerType>::values().push_back(static_cast<AnswerType>(i));
}

}  // namespace tw

#pragma once
// AnswerType: the tags that drag items and drop targets carry; a target's acceptance test
// compares them. The numbers are fixed, since level templates name them and the colour-fill,
// story and slot levels test some of them by value.
#include <cstdint>
#include <string>

namespace tw {

enum class AnswerType : std::int32_t {
  None = 0,  // a free slot that takes any first item
  Matchstick = 1,
  Phone = 2,
  Toilet = 3,
  UndercutSt = 4,
  LongSt = 5,
  MenSt = 6,
  Dollas = 7,
  CornerLeft = 8,
  ConerRight = 9,
  CircleTop = 10,
  CornerBottom = 11,
  CircleLeft = 12,
  CircleRight = 13,
  GreenPaintBucket = 14,
  BluePaintBucket = 15,
  RedPaintBucket = 16,
  BlackPaintBucket = 17,
  Dog = 18,
  Cat = 19,
  Cloud = 20,
  WinRegion = 21,
  LoseRegion = 22,
  MaskRange = 23,
};

/// "MaskRange"; a number outside the table reads as its digits.
std::string AnswerTypeName(AnswerType type);

/// Makes the names known to the content loader, which writes the tags by name.
void DefineAnswerTypeNames();

}  // namespace tw

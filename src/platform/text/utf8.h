#pragma once
// UTF-8 decoding for the text library; malformed bytes become U+FFFD, never an error.
#include <cstddef>
#include <string_view>
#include <vector>

namespace tw::utf8 {

struct CodePoint {
  char32_t value;
  std::size_t offset;  ///< byte offset of its first byte in the input
};

/// Every code point of `text` in order.
std::vector<CodePoint> Decode(std::string_view text);

}  // namespace tw::utf8

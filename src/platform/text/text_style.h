#pragma once
// How a piece of text should look: the inputs of layout and rendering besides the text itself.
#include <cstdint>
#include <memory>

namespace tw {

class FontFamily;

/// An 8-bit straight-alpha colour.
struct Rgba8 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

enum class HorizontalAlign { Left, Centre, Right };
enum class VerticalAlign { Top, Middle, Bottom };
/// What happens to lines that do not fit the box's height: drawn past its edge, or dropped.
enum class TextOverflow { Overflow, Truncate };

/// A plain value; copy it freely. The family is shared, so a style keeps its fonts alive.
struct TextStyle {
  std::shared_ptr<const FontFamily> family;
  int size = 32;  ///< pixels per em; with best fit, the size `<size=N>` tags are relative to
  Rgba8 colour{};
  HorizontalAlign horizontal = HorizontalAlign::Left;
  VerticalAlign vertical = VerticalAlign::Top;
  bool wrap = true;          ///< break lines at spaces to fit the box's width
  float lineSpacing = 1.0f;  ///< multiplies the font's natural line height
  bool bestFit = false;      ///< the largest size in [minSize, maxSize] that fits the box
  int minSize = 10;
  int maxSize = 72;
  bool richText = true;  ///< read <color>, <b> and <size> tags
  TextOverflow overflow = TextOverflow::Overflow;

  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

}  // namespace tw

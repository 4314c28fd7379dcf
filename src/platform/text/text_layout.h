#pragma once
// Lays text out in a box: shaping, line breaking, alignment and best fit.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/text/text_style.h"

namespace tw {

class FontFace;

/// One shaped glyph placed in the box (pixels, origin top left, y down).
struct PositionedGlyph {
  const FontFace* face = nullptr;  ///< kept alive by TextLayout::family
  std::uint32_t glyph = 0;         ///< glyph index in its face, not a code point
  float x = 0, y = 0;              ///< pen position on the baseline, offsets applied
  float size = 0;                  ///< pixels per em
  Rgba8 colour{};
  std::size_t sourceOffset = 0;  ///< byte in the marked-up text where its cluster starts
};

struct TextLine {
  std::size_t firstGlyph = 0, glyphCount = 0;
  float x = 0;         ///< left edge after alignment
  float baseline = 0;  ///< from the box's top
  float width = 0;     ///< trailing spaces excluded
  float ascent = 0, descent = 0;
  std::size_t sourceBegin = 0, sourceEnd = 0;  ///< bytes of the marked-up text on this line
};

/// Lifetime: a plain value; it keeps the family (and so every glyph's face) alive.
struct TextLayout {
  std::shared_ptr<const FontFamily> family;
  std::vector<TextLine> lines;
  std::vector<PositionedGlyph> glyphs;
  int boxWidth = 0, boxHeight = 0;
  TextOverflow overflow = TextOverflow::Overflow;
  int usedSize = 0;            ///< the style's size, or the one best fit chose
  float width = 0, height = 0;  ///< widest line and block height, as laid out
  /// Widest line without soft wrapping, and the height with the box's wrapping, at usedSize.
  float preferredWidth = 0, preferredHeight = 0;
  bool fits = true;        ///< every line within the box (before truncation)
  bool truncated = false;  ///< lines were dropped to fit the box's height
};

/// A box side of 0 or less is unbounded: no wrapping for width, no limit for height.
/// Throws std::invalid_argument for a style without a family or with sizes below 1.
TextLayout LayoutText(std::string_view text, const TextStyle& style, int boxWidth, int boxHeight);

struct TextSize {
  float width = 0, height = 0;
};

/// The text's size at the style's own size (no best fit), wrapped at `maxWidth` when the
/// style wraps and `maxWidth` > 0.
TextSize PreferredSize(std::string_view text, const TextStyle& style, int maxWidth = 0);

}  // namespace tw

#pragma once
// Rich-text tags: <color=name|#rrggbb|#rrggbbaa>, <b> and <size=N>, each closed by its </tag>.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/text_style.h"

namespace tw {

/// A stretch of visible text with one look. Tags are gone from `text`.
struct TextSpan {
  std::string text;
  std::size_t sourceOffset = 0;  ///< where `text` starts in the marked-up source
  Rgba8 colour{};
  bool bold = false;
  int size = 0;  ///< pixels from a <size=N> tag; 0 means the style's size
};

/// Splits marked-up text into spans. A tag the game does not know, a tag with a bad value,
/// an opening tag never closed and a closing tag never opened all stay in the text exactly
/// as written, so a typo in a translation shows up on screen instead of eating words.
/// A tag colour's alpha is multiplied by the base colour's alpha, so fading a label fades
/// its coloured words too. With `richText` off the whole source is one span.
std::vector<TextSpan> ParseRichText(std::string_view source, Rgba8 base, bool richText = true);

/// "red", "Gray", "#ff8000", "#ff800080" -> colour; anything else -> nullopt.
std::optional<Rgba8> ParseColour(std::string_view value);

}  // namespace tw

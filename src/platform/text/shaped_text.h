#pragma once
// Inside the text library only: text split into script and font runs and shaped once, in
// ems, so that layout at any size (best fit tries many) is a multiplication.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/text/rich_text.h"
#include "platform/text/text_style.h"

namespace tw {

class FontFace;
class FontFamily;

struct ShapedGlyph {
  const FontFace* face = nullptr;
  std::uint32_t glyph = 0;
  float advance = 0, xOffset = 0, yOffset = 0;  ///< ems times the span's size ratio
  float scale = 1;  ///< the span's size over the style's size (<size=N> tags)
  Rgba8 colour{};
  std::size_t sourceOffset = 0;
};

enum class ClusterKind : std::uint8_t { Ink, Space, LineBreak };

/// The smallest unit a line may break inside: one grapheme cluster as the shaper left it.
struct ShapedCluster {
  std::uint32_t firstGlyph = 0, glyphCount = 0;
  float advance = 0;  ///< like ShapedGlyph::advance
  float scale = 1;
  ClusterKind kind = ClusterKind::Ink;
  std::size_t sourceBegin = 0, sourceEnd = 0;
};

struct ShapedText {
  std::vector<ShapedGlyph> glyphs;
  std::vector<ShapedCluster> clusters;
};

/// Splits the spans into runs of one script, one face and one look, and shapes each run.
ShapedText ShapeSpans(const std::vector<TextSpan>& spans, const FontFamily& family, int styleSize);

}  // namespace tw

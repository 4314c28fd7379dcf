/*
 * Places shaped text in a box: it breaks lines, picks a size, truncates, aligns and writes final
 * glyph positions in pixels. Text is shaped once in ems, and each size tried only repeats the
 * breaking and measuring with a different line limit. LayoutText validates the style, runs Break
 * until the result fits, and multiplies by the chosen size when it writes the output.
 * PreferredSize is the same layout with best fit off and no height limit.
 */
#include "platform/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/text/font_library.h"
#include "platform/text/rich_text.h"
#include "platform/text/shaped_text.h"

namespace tw {
namespace {

// Float sums of advances must not push a line that fits exactly onto two lines.
constexpr float kSlack = 1e-3f;

// A line as a half-open range of clusters, so it is empty when begin equals end.
struct LineRange {
  std::size_t begin = 0, end = 0;  // clusters, trailing spaces included, line break excluded
  float width = 0;                 // ems, trailing spaces excluded
  float scale = 1;                 // for an empty line: the size of the break that made it
};

// Greedy breaking at spaces; a word wider than the line breaks between clusters.
// `limit` is in ems; 0 or less never wraps.
std::vector<LineRange> BreakLines(const std::vector<ShapedCluster>& clusters, float limit) {
  std::vector<LineRange> lines;
  // Marks a line with no usable break yet; 0 would not do, because it is a valid cluster index.
  const std::size_t none = std::numeric_limits<std::size_t>::max();
  std::size_t start = 0, lastBreak = none, i = 0;
  // pen counts every advance on the line, ink stops after the last visible cluster, and inkAtBreak
  // is the ink width in front of the latest run of spaces.
  float pen = 0, ink = 0, inkAtBreak = 0;
  bool hasInk = false;
  auto emit = [&](std::size_t end, float width, float scale) {
    lines.push_back({start, end, width, scale});
    start = end;
    pen = ink = inkAtBreak = 0;
    hasInk = false;
    lastBreak = none;
  };
  while (i < clusters.size()) {
    const ShapedCluster& c = clusters[i];
    // The break belongs to neither line, so start moves past it after the line is emitted.
    if (c.kind == ClusterKind::LineBreak) {
      emit(i, ink, c.scale);
      start = ++i;
      continue;
    }
    // Spaces never cause a wrap; they may hang over the limit. Leading spaces offer no break
    // either, so an indent stays with its word.
    if (c.kind == ClusterKind::Space) {
      pen += c.advance;
      if (hasInk) {
        // In a run of spaces lastBreak already equals i after the first one, so the width is
        // recorded once while the break moves behind the last space.
        if (lastBreak != i) inkAtBreak = ink;
        lastBreak = i + 1;
      }
      ++i;
      continue;
    }
    const float widened = pen + c.advance;
    // The first cluster of a line is accepted however wide it is, otherwise the loop would never
    // advance.
    if (limit > 0 && widened > limit + kSlack && i > start) {
      if (lastBreak != none) {
        // The unfinished word moves to the new line and its width is added up again. With "aaaa
        // bbbb" at 1 em per cluster and a limit of 8, the last b would reach 9, so the first line
        // ends at index 5 with width 4 and the new line resumes at 3.
        const std::size_t wordStart = lastBreak;
        emit(wordStart, inkAtBreak, 1);
        for (std::size_t k = wordStart; k < i; ++k) pen += clusters[k].advance;
        ink = pen;
        hasInk = i > wordStart;
      } else {
        emit(i, ink, 1);
      }
      continue;  // the same cluster again, on the new line
    }
    pen = ink = widened;
    hasInk = true;
    ++i;
  }
  // Text that ends in a line break ends in an empty line, as in any editor.
  if (!clusters.empty()) lines.push_back({start, clusters.size(), ink, clusters.back().scale});
  return lines;
}

struct LineMetrics {
  float ascent = 0, descent = 0, gap = 0, baseline = 0;  // ems
};

std::vector<LineMetrics> MeasureLines(const std::vector<LineRange>& lines,
                                      const std::vector<ShapedCluster>& clusters,
                                      const FontFamily& family, float lineSpacing) {
  std::vector<LineMetrics> out(lines.size());
  for (std::size_t l = 0; l < lines.size(); ++l) {
    // The largest cluster sets the line's height, spaces included. An empty line has no clusters
    // and uses the scale stored in its range.
    float scale = 0;
    for (std::size_t c = lines[l].begin; c < lines[l].end; ++c) scale = std::max(scale, clusters[c].scale);
    if (scale == 0) scale = lines[l].scale;
    out[l] = {family.ascender() * scale, family.descender() * scale, family.lineGap() * scale, 0};
    if (l == 0) {
      out[l].baseline = out[l].ascent;
    } else {
      const LineMetrics& prev = out[l - 1];
      // Distance between baselines at spacing 1. The larger of the two gaps is used rather than
      // their sum, and lineSpacing stretches the whole distance, not just the gap.
      const float natural = prev.descent + std::max(prev.gap, out[l].gap) + out[l].ascent;
      out[l].baseline = prev.baseline + natural * lineSpacing;
    }
  }
  return out;
}

float MaxWidth(const std::vector<LineRange>& lines) {
  float w = 0;
  for (const auto& l : lines) w = std::max(w, l.width);
  return w;
}

// Height of the first count lines, from the top of the first to the descent of the last, with no
// gap after it. LayoutText calls it with smaller counts to truncate.
float BlockHeight(const std::vector<LineMetrics>& metrics, std::size_t count) {
  return count == 0 ? 0 : metrics[count - 1].baseline + metrics[count - 1].descent;
}

void Validate(const TextStyle& style) {
  if (!style.family) throw std::invalid_argument("text: the style has no font family");
  // Best fit ignores style.size, so that may be unset, and only the range is checked.
  if (style.bestFit) {
    if (style.minSize < 1 || style.maxSize < style.minSize)
      throw std::invalid_argument("text: best fit needs 1 <= minSize <= maxSize");
  } else if (style.size < 1) {
    throw std::invalid_argument("text: the font size must be at least 1 pixel");
  }
  // Written as a negation so that NaN is rejected too.
  if (!(style.lineSpacing >= 0)) throw std::invalid_argument("text: line spacing must not be negative");
}

struct Breaking {
  std::vector<LineRange> lines;
  std::vector<LineMetrics> metrics;
  float width = 0, height = 0;  // ems
};

// One attempt at a given limit. Everything in the result is in ems, and with wrapping off the
// limit is ignored.
Breaking Break(const ShapedText& shaped, const TextStyle& style, float limitEms) {
  Breaking b;
  b.lines = BreakLines(shaped.clusters, style.wrap ? limitEms : 0);
  b.metrics = MeasureLines(b.lines, shaped.clusters, *style.family, style.lineSpacing);
  b.width = MaxWidth(b.lines);
  b.height = BlockHeight(b.metrics, b.lines.size());
  return b;
}

// A box side of 0 or less is unlimited. A word split between clusters still counts as fitting, so
// best fit does not shrink text just to keep words whole.
bool Fits(const Breaking& b, float size, int boxWidth, int boxHeight) {
  return (boxWidth <= 0 || b.width * size <= static_cast<float>(boxWidth) + kSlack) &&
         (boxHeight <= 0 || b.height * size <= static_cast<float>(boxHeight) + kSlack);
}

}  // namespace

TextLayout LayoutText(std::string_view text, const TextStyle& style, int boxWidth, int boxHeight) {
  Validate(style);
  // Size tags are ratios to this value, so they shrink along with best fit: a tag of 40 in a style
  // of 20 is drawn at 30 when the chosen size is 15. The maximum size stands in when best fit
  // leaves the style's size unset.
  const int reference = style.size >= 1 ? style.size : style.maxSize;
  const ShapedText shaped =
      ShapeSpans(ParseRichText(text, style.colour, style.richText), *style.family, reference);

  // The box width in ems grows as the size falls: 200 pixels is 10 ems at size 20 and 12.5 at size
  // 16.
  auto limitAt = [&](int size) { return boxWidth > 0 ? static_cast<float>(boxWidth) / size : 0.0f; };
  int size = style.bestFit ? style.maxSize : style.size;
  Breaking b = Break(shaped, style, limitAt(size));
  bool fits = Fits(b, static_cast<float>(size), boxWidth, boxHeight);
  // Downwards one pixel at a time: wrapping makes fit non-monotonic now and then, and the
  // largest size that fits is what the player should see. Layout is cheap once shaped.
  if (style.bestFit && (boxWidth > 0 || boxHeight > 0)) {
    // Stops at minSize even when the text still does not fit, and fits then stays false.
    while (!fits && size > style.minSize) {
      --size;
      b = Break(shaped, style, limitAt(size));
      fits = Fits(b, static_cast<float>(size), boxWidth, boxHeight);
    }
  }
  const float s = static_cast<float>(size);

  TextLayout out;
  // The glyphs hold plain face pointers, so the layout keeps the family alive for them.
  out.family = style.family;
  out.boxWidth = boxWidth;
  out.boxHeight = boxHeight;
  out.overflow = style.overflow;
  out.usedSize = size;
  out.fits = fits;
  // The preferred width is measured without wrapping, while the preferred height is that of the
  // wrapped lines before truncation.
  out.preferredWidth = MaxWidth(BreakLines(shaped.clusters, 0)) * s;
  out.preferredHeight = b.height * s;

  // Lines are dropped from the bottom until the rest fit, possibly down to none. With ascent 0.8,
  // descent 0.2, no gap and size 20, three lines are 60 pixels high, so a 50 pixel box keeps two.
  std::size_t kept = b.lines.size();
  if (style.overflow == TextOverflow::Truncate && boxHeight > 0) {
    while (kept > 0 && BlockHeight(b.metrics, kept) * s > static_cast<float>(boxHeight) + kSlack) --kept;
    out.truncated = kept < b.lines.size();
  }
  float widest = 0;
  for (std::size_t l = 0; l < kept; ++l) widest = std::max(widest, b.lines[l].width * s);
  out.width = widest;
  out.height = BlockHeight(b.metrics, kept) * s;

  // Without a box width, lines align against the widest kept line.
  const float alignWidth = boxWidth > 0 ? static_cast<float>(boxWidth) : widest;
  const float alignHeight = boxHeight > 0 ? static_cast<float>(boxHeight) : out.height;
  // Text taller than its box gets a negative top unless top-aligned: 60 pixels in a box of 50
  // starts at -5 when centred and at -10 when bottom-aligned.
  const float top = style.vertical == VerticalAlign::Top      ? 0
                    : style.vertical == VerticalAlign::Middle ? (alignHeight - out.height) / 2
                                                              : alignHeight - out.height;
  for (std::size_t l = 0; l < kept; ++l) {
    const LineRange& range = b.lines[l];
    TextLine line;
    line.width = range.width * s;
    // Line width leaves out trailing spaces, so they hang past the edge and do not shift
    // right-aligned or centred text.
    line.x = style.horizontal == HorizontalAlign::Left     ? 0
             : style.horizontal == HorizontalAlign::Centre ? (alignWidth - line.width) / 2
                                                           : alignWidth - line.width;
    line.baseline = top + b.metrics[l].baseline * s;
    line.ascent = b.metrics[l].ascent * s;
    line.descent = b.metrics[l].descent * s;
    line.firstGlyph = out.glyphs.size();
    if (range.begin < range.end) {
      line.sourceBegin = shaped.clusters[range.begin].sourceBegin;
      line.sourceEnd = shaped.clusters[range.end - 1].sourceEnd;
    } else if (range.begin < shaped.clusters.size()) {
      line.sourceBegin = line.sourceEnd = shaped.clusters[range.begin].sourceBegin;
    }
    float pen = line.x;
    for (std::size_t c = range.begin; c < range.end; ++c) {
      const ShapedCluster& cluster = shaped.clusters[c];
      for (std::uint32_t g = cluster.firstGlyph; g < cluster.firstGlyph + cluster.glyphCount; ++g) {
        const ShapedGlyph& sg = shaped.glyphs[g];
        // Shaped y offsets point up while layout y runs down, hence the subtraction. Advances and
        // offsets already include the size ratio and need only s; the glyph's drawing size still
        // has to be multiplied by it.
        out.glyphs.push_back({sg.face, sg.glyph, pen + sg.xOffset * s, line.baseline - sg.yOffset * s,
                              s * sg.scale, sg.colour, sg.sourceOffset});
        pen += sg.advance * s;
      }
    }
    line.glyphCount = out.glyphs.size() - line.firstGlyph;
    out.lines.push_back(line);
  }
  return out;
}

// Measures at style.size even when the style asks for best fit, so that size must be at least 1 or
// validation throws. maxWidth matters only when wrapping is on, and the width returned is that of
// the widest line, not maxWidth.
TextSize PreferredSize(std::string_view text, const TextStyle& style, int maxWidth) {
  TextStyle plain = style;
  plain.bestFit = false;
  plain.overflow = TextOverflow::Overflow;
  const TextLayout layout = LayoutText(text, plain, plain.wrap ? maxWidth : 0, 0);
  return {layout.width, layout.height};
}

}  // namespace tw

// Rich-text tags: parsing, what stays verbatim, and colours that survive shaping and wrapping.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/text/rich_text.h"
#include "platform/text/text_layout.h"
#include "support/text_fixture.h"

namespace tw {
namespace {

// Checks the tag parser by itself first, then follows its colours through layout into drawn
// pixels. ParseRichText turns a source string into spans of text with a colour, weight and size,
// and ExpectSpans compares them in order with a short table. The pixel tests use the layout as a
// map: each glyph's position says where to look in the image and its colour says what to find.
// This ink colour is the base that text outside any colour tag keeps.
constexpr Rgba8 kInk{43, 45, 66, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};

// The defaults describe untagged text on the kInk base, so a case names only what its tags change.
// A size of 0 means that no size tag applies.
struct Expected {
  std::string text;
  Rgba8 colour = kInk;
  bool bold = false;
  int size = 0;
};

// With another base, each expected colour must be written out, because the default in Expected
// stays kInk.
void ExpectSpans(const std::string& source, const std::vector<Expected>& want, Rgba8 base = kInk) {
  SCOPED_TRACE(source);
  const auto spans = ParseRichText(source, base);
  // Stops this helper before indexing past the shorter list; the caller still goes on to its next
  // case.
  ASSERT_EQ(spans.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(spans[i].text, want[i].text);
    EXPECT_EQ(spans[i].colour, want[i].colour) << spans[i].text;
    EXPECT_EQ(spans[i].bold, want[i].bold) << spans[i].text;
    EXPECT_EQ(spans[i].size, want[i].size) << spans[i].text;
  }
}

TEST(RichText, TagsBecomeSpans) {
  ExpectSpans("<color=green>12</color>/40", {{"12", kGreen}, {"/40"}});
  // Colours nest: closing blue returns to red for "c", and closing red returns to the base for
  // "d".
  ExpectSpans("<color=red>a<color=#0000ff>b</color>c</color>d", {{"a", kRed}, {"b", kBlue}, {"c", kRed}, {"d"}});
  // Eight digits carry an alpha, here 0x80, or 128.
  ExpectSpans("<color=#11223380>x</color>", {{"x", {0x11, 0x22, 0x33, 0x80}}});
  ExpectSpans("<b>big <size=20>small</size></b>", {{"big ", kInk, true}, {"small", kInk, true, 20}});
  // Each kind closes its own latest tag, so crossed tags still mean something.
  ExpectSpans("<color=red>a<b>b</color>c</b>", {{"a", kRed}, {"b", kRed, true}, {"c", kInk, true}});
  // Tag and colour names match whatever their case.
  ExpectSpans("<COLOR=Grey>g</color>", {{"g", {128, 128, 128, 255}}});
  // A faded label fades its coloured words with it.
  ExpectSpans("<color=red>r</color>", {{"r", {255, 0, 0, 128}}}, {43, 45, 66, 128});
}

TEST(RichText, WhatTheGameDoesNotUnderstandStaysAsWritten) {
  const std::string verbatim[] = {
      "<i>unknown</i> tags",        // not one of ours
      "<color=red>never closed",    // an opening tag without its end
      "closed</color> never opened",
      "<color=mauve>bad</color>",   // a colour we do not know: the tag and its end both show
      "<color=#12345>short</color>",
      "<size=0>x</size> <size=big>y</size>",
      "a < b > c, <3 and <>",
  };
  // The whole string must come back as one span, so a rejected tag does not even split the text
  // around it.
  for (const auto& s : verbatim) ExpectSpans(s, {{s}});
  // The good tags around a bad one still work.
  ExpectSpans("<color=red>a <i>b</i></color>", {{"a <i>b</i>", kRed}});
  // The last argument turns tag parsing off, so even valid tags stay as text.
  const auto off = ParseRichText("<b>x</b>", kInk, false);
  ASSERT_EQ(off.size(), 1u);
  EXPECT_EQ(off[0].text, "<b>x</b>");
}

TEST(RichText, SpansKnowWhereTheyCameFrom) {
  const auto spans = ParseRichText("<color=red>ab</color>cd", kInk);
  ASSERT_EQ(spans.size(), 2u);
  // Offsets count source bytes with the markup: the opening tag takes 11, "ab" ends at 13, and the
  // 8 bytes of the closing tag bring "cd" to 21.
  EXPECT_EQ(spans[0].sourceOffset, 11u);
  EXPECT_EQ(spans[1].sourceOffset, 21u);
}

TEST(RichText, ColourNames) {
  for (const char* name : {"red", "green", "blue", "yellow", "white", "black", "orange", "purple",
                           "grey", "gray", "cyan", "magenta"})
    EXPECT_TRUE(ParseColour(name).has_value()) << name;
  EXPECT_EQ(ParseColour("#ff8000"), (Rgba8{255, 128, 0, 255}));
  // Hex 40 is 64; six digits, as above, mean full opacity.
  EXPECT_EQ(ParseColour("#FF800040"), (Rgba8{255, 128, 0, 64}));
  EXPECT_FALSE(ParseColour("#ff80zz").has_value());
  // Without the # it is neither a hex colour nor a known name.
  EXPECT_FALSE(ParseColour("ff8000").has_value());
}

class RichTextPixels : public testing::TextTest {
 protected:
  // Every well-covered pixel over a glyph's advance, within its line, has the glyph's colour.
  void ExpectGlyphColours(const TextLayout& layout, const TextImage& image) {
    // Counts the pixels compared, so that an empty image cannot pass.
    int checked = 0;
    for (const TextLine& line : layout.lines) {
      for (std::size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
        const PositionedGlyph& glyph = layout.glyphs[g];
        // A glyph's advance ends where the next glyph starts, or at the line's end for the last
        // one.
        const float right = g + 1 < line.firstGlyph + line.glyphCount ? layout.glyphs[g + 1].x : line.x + line.width;
        for (int y = static_cast<int>(line.baseline - line.ascent); y < line.baseline + line.descent; ++y)
          for (int x = static_cast<int>(glyph.x) + 1; x < static_cast<int>(right) - 1; ++x) {
            // Layout coordinates start at the box, image coordinates at the surface, and the
            // origin shifts between them. The result is null where there is no pixel.
            const std::uint8_t* p = Pixel(image, x + image.originX, y + image.originY);
            // Faint edge pixels are skipped, which keeps the comparison to well-covered ink.
            if (!p || p[3] < 200) continue;
            ++checked;
            // The three channel differences are summed, and 6 leaves room for rounding.
            ASSERT_LE(std::abs(p[0] - glyph.colour.r) + std::abs(p[1] - glyph.colour.g) +
                          std::abs(p[2] - glyph.colour.b), 6)
                << "glyph " << g << " at " << x << "," << y;
          }
      }
    }
    EXPECT_GT(checked, 100);
  }
};

TEST_F(RichTextPixels, AColouredWordIsDrawnInItsColour) {
  style.colour = kInk;
  const std::string text = "ink <color=red>red</color> <color=#0000ff>blue</color> ink";
  const TextLayout layout = LayoutText(text, style, 600, 60);
  const TextImage image = RenderText(layout);
  ExpectGlyphColours(layout, image);
  int red = 0, blue = 0;
  for (const auto& g : layout.glyphs) {
    // A comparison adds 1 or 0, so this counts the glyphs: three letters in "red", four in "blue".
    red += g.colour == kRed;
    blue += g.colour == kBlue;
  }
  EXPECT_EQ(red, 3);
  EXPECT_EQ(blue, 4);
}

TEST_F(RichTextPixels, ColourRunsSurviveWrapping) {
  const std::string text = "one <color=red>two three</color> four <color=green>हिन्दी में</color>";
  float widest = 0;
  for (const char* line : {"one two", "three four", "हिन्दी में"})
    widest = std::max(widest, PreferredSize(line, style).width);
  // The box is just wide enough for the widest intended line. The cast drops the fraction and the
  // 2 px make up for it.
  const TextLayout layout = LayoutText(text, style, static_cast<int>(widest) + 2, 0);
  ASSERT_EQ(layout.lines.size(), 3u);
  auto lineText = [&](const TextLine& l) { return text.substr(l.sourceBegin, l.sourceEnd - l.sourceBegin); };
  // A line's source range includes the markup inside it, although the tags take no width.
  EXPECT_EQ(lineText(layout.lines[0]), "one <color=red>two ");
  EXPECT_EQ(lineText(layout.lines[1]), "three</color> four <color=green>");
  EXPECT_EQ(lineText(layout.lines[2]), "हिन्दी में");
  // The Hindi words are green on the line the wrap put them on.
  const std::size_t green = text.find("हिन्दी");
  for (const auto& g : layout.glyphs) {
    // Red runs from "two" up to the first closing tag, so it covers glyphs on both the first and
    // the second line.
    const bool isRed = g.sourceOffset >= text.find("two") && g.sourceOffset < text.find("</color>");
    EXPECT_EQ(g.colour == kRed, isRed) << g.sourceOffset;
    // Only the closing tag follows the Hindi words, so everything from this offset on must be
    // green.
    EXPECT_EQ(g.colour == kGreen, g.sourceOffset >= green) << g.sourceOffset;
  }
  ExpectGlyphColours(layout, RenderText(layout));
}

}  // namespace
}  // namespace tw

// Line breaking, alignment, best fit, overflow and the layout cache.
#include <cmath>
#include <string>
#include <vector>

#include "platform/text/text_cache.h"
#include "platform/text/text_layout.h"
#include "support/text_fixture.h"

namespace tw {
namespace {

// Lays out short strings with the fixture's style and checks the lines, glyph ids, positions and
// sizes that come back, drawing only where overflow has to show as ink. A box width of 0 sets no
// wrapping limit. The tests change the shared style in place, so a setting stays in force for
// later calls in the same test, while the next test gets a fresh fixture. Lines refer to the
// source by byte range, which lets the tests compare wrapped text with the original string.
class TextLayoutTest : public testing::TextTest {
 protected:
  // The text must be the one that was laid out, since the offsets index into it. The end is
  // exclusive, and a space at a break stays with the line before it.
  std::vector<std::string> LineTexts(const std::string& text, const TextLayout& layout) {
    std::vector<std::string> out;
    for (const auto& l : layout.lines) out.push_back(text.substr(l.sourceBegin, l.sourceEnd - l.sourceBegin));
    return out;
  }
  // Ids only, in layout order across lines, so two layouts of different widths compare equal when
  // wrapping merely moved glyphs.
  std::vector<std::uint32_t> Glyphs(const TextLayout& layout) {
    std::vector<std::uint32_t> ids;
    for (const auto& g : layout.glyphs) ids.push_back(g.glyph);
    return ids;
  }
};

TEST_F(TextLayoutTest, WrappingByBoxWidth) {
  // At 32 px: "Ketuk" 86.3, "untuk" 88.0, "bermain" 126.8, "Ketuk untuk" 182.6, all 317.7.
  const std::string text = "Ketuk untuk bermain";
  struct Case { int width; std::size_t lines; };
  // Widths sit on both sides of each limit: 318 holds the full 317.7 but 317 does not. At 183
  // "Ketuk untuk" (182.6) fits only because its trailing space does not count. At 126 "bermain"
  // (126.8) itself must break, and at 60 the words take 2, 2 and 3 lines.
  const Case cases[] = {{0, 1}, {400, 1}, {318, 1}, {317, 2}, {224, 2}, {183, 2},
                        {182, 3}, {127, 3}, {126, 4}, {60, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    const TextLayout layout = LayoutText(text, style, c.width, 0);
    EXPECT_EQ(layout.lines.size(), c.lines);
    // A width of 0 means no limit, hence the huge bound; the 0.01 absorbs float rounding.
    for (const auto& l : layout.lines) EXPECT_LE(l.width, c.width > 0 ? c.width + 0.01f : 1e9f);
    // Wrapping moves glyphs between lines; it never reshapes them or loses one.
    EXPECT_EQ(Glyphs(layout), Glyphs(LayoutText(text, style, 0, 0)));
  }
  EXPECT_EQ(LineTexts(text, LayoutText(text, style, 317, 0)), (std::vector<std::string>{"Ketuk untuk ", "bermain"}));
  EXPECT_EQ(LineTexts(text, LayoutText(text, style, 126, 0)),
            (std::vector<std::string>{"Ketuk ", "untuk ", "bermai", "n"}));

  // Without wrapping the line keeps its 317.7 px, so it is the 60 px width that makes fits false.
  style.wrap = false;
  const TextLayout unwrapped = LayoutText(text, style, 60, 200);
  EXPECT_EQ(unwrapped.lines.size(), 1u);
  EXPECT_FALSE(unwrapped.fits);
}

TEST_F(TextLayoutTest, ALongHindiWordBreaksBetweenClustersNeverInsideOne) {
  const std::string word = "मधुमक्खियों";  // syllables: म धु म क्खि यों
  const TextLayout whole = LayoutText(word, style, 0, 0);
  const TextLayout narrow = LayoutText(word, style, 40, 0);
  EXPECT_GT(narrow.lines.size(), 2u);
  // A break inside a cluster would shape its halves separately and change the ids.
  EXPECT_EQ(Glyphs(narrow), Glyphs(whole));
  for (const auto& line : LineTexts(word, narrow)) {
    // No line starts with a sign, a virama or a vowel sign that belongs to the letter before.
    const std::string first = line.substr(0, 3);
    // Each of these signs takes three bytes in UTF-8, the same length as the prefix cut above.
    for (const char* dependent : {"ु", "्", "ि", "ो", "ं"}) EXPECT_NE(first, dependent) << line;
  }
}

TEST_F(TextLayoutTest, HardLineBreaksAndLineSpacing) {
  EXPECT_EQ(LayoutText("a\n\nb", style, 0, 0).lines.size(), 3u);
  // The \r\n pair counts as one break; counted as two it would give four lines.
  EXPECT_EQ(LayoutText("a\r\nb\n", style, 0, 0).lines.size(), 3u);  // a trailing break ends in an empty line
  // Empty text has no line at all, so lines[0] is not available for it.
  EXPECT_EQ(LayoutText("", style, 0, 0).lines.size(), 0u);
  const TextLayout single = LayoutText("a\nb", style, 0, 0);
  style.lineSpacing = 2;
  const TextLayout doubled = LayoutText("a\nb", style, 0, 0);
  const float step1 = single.lines[1].baseline - single.lines[0].baseline;
  const float step2 = doubled.lines[1].baseline - doubled.lines[0].baseline;
  EXPECT_NEAR(step2, 2 * step1, 0.01);
  // Two lines have one gap between them, so doubling the spacing adds one step, not two.
  EXPECT_NEAR(doubled.height, single.height + step1, 0.01);
}

TEST_F(TextLayoutTest, Alignment) {
  const std::string text = "Tap to play";
  // Measured before the alignment changes, so the expected offsets come from the text's own
  // extent.
  const float w = PreferredSize(text, style).width;
  const float h = PreferredSize(text, style).height;
  struct Case { HorizontalAlign horizontal; VerticalAlign vertical; float x, top; };
  const Case cases[] = {
      {HorizontalAlign::Left, VerticalAlign::Top, 0, 0},
      {HorizontalAlign::Centre, VerticalAlign::Middle, (400 - w) / 2, (200 - h) / 2},
      {HorizontalAlign::Right, VerticalAlign::Bottom, 400 - w, 200 - h},
  };
  for (const Case& c : cases) {
    style.horizontal = c.horizontal;
    style.vertical = c.vertical;
    const TextLayout layout = LayoutText(text, style, 400, 200);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_NEAR(layout.lines[0].x, c.x, 0.01);
    EXPECT_NEAR(layout.glyphs[0].x, c.x, 1.5);  // "T" has almost no side bearing
    // The baseline less the ascent is the top edge of the line.
    EXPECT_NEAR(layout.lines[0].baseline - layout.lines[0].ascent, c.top, 0.01);
  }
  // Each wrapped line is centred on its own.
  style.horizontal = HorizontalAlign::Centre;
  // 300 lies between 182.6 and 317.7, which gives two lines. Bottom alignment is still set from
  // the last case, but only x is checked here.
  const TextLayout two = LayoutText("Ketuk untuk bermain", style, 300, 0);
  ASSERT_EQ(two.lines.size(), 2u);
  // The centre is 300 / 2; "bermain", 126.8 wide, starts near 86.6.
  for (const auto& l : two.lines) EXPECT_NEAR(l.x + l.width / 2, 150, 0.01);
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
  style.bestFit = true;
  style.minSize = 8;
  style.maxSize = 90;
  struct Case { const char* text; int width, height; };
  const Case cases[] = {
      {"Parabéns! Você ganhou ação", 300, 100},
      {"हिन्दी में खेलें", 250, 60},
      {"Ketuk untuk bermain", 500, 150},
      {"A riddle with a few more words than the box would like to hold", 320, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TextLayout fit = LayoutText(c.text, style, c.width, c.height);
    EXPECT_TRUE(fit.fits);
    EXPECT_LE(fit.width, c.width + 0.01f);
    EXPECT_LE(fit.height, c.height + 0.01f);
    // Strictly between the limits, so the box and not minSize or maxSize decided the size.
    // Otherwise the check one size up would prove nothing.
    ASSERT_GT(fit.usedSize, style.minSize);
    ASSERT_LT(fit.usedSize, style.maxSize);
    TextStyle bigger = style;
    // Turned off so that size is used as given rather than searched for.
    bigger.bestFit = false;
    bigger.size = fit.usedSize + 1;
    EXPECT_FALSE(LayoutText(c.text, bigger, c.width, c.height).fits);
    bigger.size = fit.usedSize;
    EXPECT_TRUE(LayoutText(c.text, bigger, c.width, c.height).fits);
  }
  EXPECT_EQ(LayoutText("ok", style, 1000, 1000).usedSize, 90);
  // Nothing fits 20 by 5, so the search stops at minSize and reports that it does not fit.
  const TextLayout tooSmall = LayoutText("Ketuk untuk bermain", style, 20, 5);
  EXPECT_EQ(tooSmall.usedSize, 8);
  EXPECT_FALSE(tooSmall.fits);
  // The maximum is now below the minimum of 8, an empty range that is rejected.
  style.maxSize = 5;
  EXPECT_THROW(LayoutText("x", style, 10, 10), std::invalid_argument);
}

TEST_F(TextLayoutTest, SizeTagsScaleWithBestFit) {
  const TextLayout plain = LayoutText("a <size=64>b</size>", style, 0, 0);
  // "a", the space and "b"; tags produce no glyphs.
  ASSERT_EQ(plain.glyphs.size(), 3u);
  EXPECT_FLOAT_EQ(plain.glyphs[2].size, 64);
  // The largest letter sets the line's ascent. Comparing with 63 rather than 64 leaves room for
  // rounding.
  EXPECT_GT(plain.lines[0].ascent, family->ascender() * 63);
  style.bestFit = true;
  style.maxSize = 16;  // half of the style's 32: the tagged letter halves too
  const TextLayout fit = LayoutText("a <size=64>b</size>", style, 1000, 1000);
  EXPECT_EQ(fit.usedSize, 16);
  // 16 / 32 halves the whole text, so the tagged 64 becomes 32.
  EXPECT_FLOAT_EQ(fit.glyphs[2].size, 32);
}

TEST_F(TextLayoutTest, TruncateDropsLinesThatDoNotFitOverflowDrawsThem) {
  const std::string text = "one\ntwo\nthree";
  // The cast drops the fraction and the 2 px restore it, which leaves room for two lines but not
  // three.
  const int height = static_cast<int>(PreferredSize("one\ntwo", style).height) + 2;
  struct Case { TextOverflow overflow; std::size_t lines; bool inkOutside; };
  for (const Case c : {Case{TextOverflow::Truncate, 2, false}, Case{TextOverflow::Overflow, 3, true}}) {
    style.overflow = c.overflow;
    const TextLayout layout = LayoutText(text, style, 200, height);
    EXPECT_EQ(layout.lines.size(), c.lines);
    // The text is too tall in both modes; only what happens to the third line differs.
    EXPECT_FALSE(layout.fits);
    EXPECT_EQ(layout.truncated, c.overflow == TextOverflow::Truncate);
    const TextImage image = RenderText(layout);
    EXPECT_EQ(image.surface->h > height, c.inkOutside);
    EXPECT_EQ(CountInk(image, 200, height).outside > 50, c.inkOutside);
    EXPECT_GT(CountInk(image, 200, height).any - CountInk(image, 200, height).outside, 200);
  }
}

TEST_F(TextLayoutTest, PreferredSizeIsTheUnwrappedExtent) {
  const TextSize one = PreferredSize("Ketuk untuk bermain", style);
  const TextLayout wrapped = LayoutText("Ketuk untuk bermain", style, 200, 0);
  // The preferred width ignores the wrap and stays at the full single line, while the preferred
  // height below follows the wrapped lines.
  EXPECT_NEAR(wrapped.preferredWidth, one.width, 0.01);
  EXPECT_NEAR(wrapped.preferredHeight, wrapped.height, 0.01);
  const TextSize narrow = PreferredSize("Ketuk untuk bermain", style, 200);
  EXPECT_LE(narrow.width, 200);
  EXPECT_NEAR(narrow.height, 2 * one.height, 0.01);
  style.size = 64;
  // Width scales with the font size: 64 is twice the style's 32.
  EXPECT_NEAR(PreferredSize("Ketuk untuk bermain", style).width, 2 * one.width, 0.05);
}

TEST_F(TextLayoutTest, CacheReturnsTheSameResultUntilEvicted) {
  TextCache cache(2);
  auto a = cache.Layout("a", style, 100, 50);
  // Compares the returned pointers, so a hit must give the same object and not an equal copy.
  EXPECT_EQ(cache.Layout("a", style, 100, 50), a);
  EXPECT_NE(cache.Layout("a", style, 101, 50), a);  // another box is another key
  auto image = cache.Render("a", style, 100, 50);
  EXPECT_EQ(cache.Render("a", style, 100, 50), image);
  // This lookup also makes the 100-wide entry the most recent, so the next eviction takes the
  // 101-wide one.
  EXPECT_EQ(cache.Layout("a", style, 100, 50), a);
  TextStyle red = style;
  red.colour = {255, 0, 0, 255};
  cache.Layout("a", red, 100, 50);  // evicts the 101-wide entry, the least recent
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.Layout("a", style, 100, 50), a);
  // Read after the hit above, so the rise of one belongs to the evicted entry being laid out
  // again.
  const std::size_t misses = cache.misses();
  cache.Layout("a", style, 101, 50);
  EXPECT_EQ(cache.misses(), misses + 1);
  // Bad input throws and leaves the cache untouched.
  TextStyle broken;
  // A default style has no font family, so layout refuses it before an entry is stored.
  EXPECT_THROW(cache.Layout("a", broken, 1, 1), std::invalid_argument);
  EXPECT_EQ(cache.size(), 2u);
  // Results outlive their eviction.
  EXPECT_EQ(a->glyphs.size(), 1u);
}

}  // namespace
}  // namespace tw

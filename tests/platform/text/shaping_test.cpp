// Fonts, script runs and shaping: the four languages render, and Hindi is really shaped.
#include <hb.h>

#include <string>
#include <vector>

#include "platform/text/text_layout.h"
#include "support/text_fixture.h"

namespace tw {
namespace {

using testing::FontPath;

// Checks which glyphs and which font face the layout picks for each script, and how the font
// collection treats repeated, missing and invalid files. For Hindi the expected glyphs come from
// ShapeDirectly, which calls HarfBuzz on the same font file and bypasses the layout code. The
// fixture supplies the fonts, the family and a ready style; this class only gives the tests their
// suite name.
class TextShaping : public testing::TextTest {};

std::vector<std::uint32_t> GlyphIds(const TextLayout& layout) {
  std::vector<std::uint32_t> ids;
  for (const auto& g : layout.glyphs) ids.push_back(g.glyph);
  return ids;
}

// What HarfBuzz itself gives for the string in one run, straight from the font file.
struct Reference {
  // The glyph ids after shaping, and the plain one-per-code-point ids before it.
  std::vector<std::uint32_t> shaped, nominal;
};
Reference ShapeDirectly(const std::filesystem::path& font, const std::string& text) {
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(font.c_str());
  EXPECT_NE(blob, nullptr);
  hb_face_t* face = hb_face_create(blob, 0);
  hb_font_t* hbFont = hb_font_create(face);
  hb_buffer_t* buffer = hb_buffer_create();
  // Offset 0 and length -1 add the whole string.
  hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), 0, -1);
  // hb_shape works from these buffer properties, and nothing here asks HarfBuzz to guess them from
  // the text.
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, HB_SCRIPT_DEVANAGARI);
  hb_buffer_set_language(buffer, hb_language_from_string("hi", -1));
  Reference r;
  unsigned n = 0;
  // Until hb_shape runs, the codepoint field holds Unicode values, so the nominal glyphs must be
  // collected first.
  const hb_glyph_info_t* in = hb_buffer_get_glyph_infos(buffer, &n);
  for (unsigned i = 0; i < n; ++i) {
    hb_codepoint_t g = 0;
    hb_font_get_nominal_glyph(hbFont, in[i].codepoint, &g);
    r.nominal.push_back(g);
  }
  // Shapes the buffer in place: afterwards codepoint holds glyph ids, and the number of entries
  // may have changed.
  hb_shape(hbFont, buffer, nullptr, 0);
  // Fetched again because shaping can replace the array and its length.
  const hb_glyph_info_t* out = hb_buffer_get_glyph_infos(buffer, &n);
  for (unsigned i = 0; i < n; ++i) r.shaped.push_back(out[i].codepoint);
  hb_buffer_destroy(buffer);
  hb_font_destroy(hbFont);
  hb_face_destroy(face);
  hb_blob_destroy(blob);
  return r;
}

TEST_F(TextShaping, EachLanguageRendersInkInsideTheBox) {
  const std::string texts[] = {"Tap to play", "हिन्दी में खेलें", "Ketuk untuk bermain",
                               "Parabéns! Você ganhou ação"};
  for (const auto& text : texts) {
    SCOPED_TRACE(text);
    const TextImage image = RenderText(text, style, 600, 80);
    const auto ink = CountInk(image, 600, 80);
    EXPECT_GT(ink.any, 200);
    // One pixel of ink beyond the 600 by 80 box is enough to fail.
    EXPECT_EQ(ink.outside, 0);
  }
}

TEST_F(TextShaping, HindiGlyphsAreThoseHarfBuzzGivesAndNotTheCodePointOrder) {
  for (const std::string text : {"हिन्दी", "हिन्दी में खेलें"}) {
    SCOPED_TRACE(text);
    const Reference ref = ShapeDirectly(FontPath("NotoSansDevanagari-Regular.ttf"), text);
    const TextLayout layout = LayoutText(text, style, 0, 0);
    EXPECT_EQ(GlyphIds(layout), ref.shaped);
    // The nominal ids would match if the text were merely mapped letter by letter.
    EXPECT_NE(GlyphIds(layout), ref.nominal);
    const FontFace* devanagari = fonts.Face(FontPath("NotoSansDevanagari-Regular.ttf")).get();
    // This includes the spaces: they stay in the Hindi run, which is why one direct HarfBuzz run
    // can match the layout.
    for (const auto& g : layout.glyphs) EXPECT_EQ(g.face, devanagari);
  }
  // The i-matra is written after its consonant but drawn before it.
  const TextLayout hi = LayoutText("हि", style, 0, 0);
  ASSERT_EQ(hi.glyphs.size(), 2u);
  EXPECT_LT(hi.glyphs[0].x, hi.glyphs[1].x);
  // The first glyph is the one HarfBuzz moved to the front.
  EXPECT_EQ(hi.glyphs[0].glyph, ShapeDirectly(FontPath("NotoSansDevanagari-Regular.ttf"), "हि").shaped[0]);
}

TEST_F(TextShaping, MixedTextTakesEachScriptFromItsOwnFace) {
  const TextLayout layout = LayoutText("Level स्तर 12", style, 0, 0);
  const FontFace* latin = fonts.Face(FontPath("NotoSans-Regular.ttf")).get();
  const FontFace* devanagari = fonts.Face(FontPath("NotoSansDevanagari-Regular.ttf")).get();
  // One slot per source byte; bytes that start no glyph stay null.
  std::vector<const FontFace*> bySource(std::string("Level स्तर 12").size(), nullptr);
  for (const auto& g : layout.glyphs) bySource[g.sourceOffset] = g.face;
  EXPECT_EQ(bySource[0], latin);       // L
  // "Level " takes six bytes, so the first Hindi letter is at offset 6.
  EXPECT_EQ(bySource[6], devanagari);  // स
  // Bold text uses the bold faces, in both scripts.
  const TextLayout bold = LayoutText("<b>Level स्तर</b>", style, 0, 0);
  EXPECT_EQ(bold.glyphs.front().face, fonts.Face(FontPath("NotoSans-Bold.ttf")).get());
  EXPECT_EQ(bold.glyphs.back().face, fonts.Face(FontPath("NotoSansDevanagari-Bold.ttf")).get());
}

TEST_F(TextShaping, FontsAreOpenedOnceAndBadFilesFailClearly) {
  // Equal pointers show that the family and a later lookup share one opened face.
  EXPECT_EQ(fonts.Face(FontPath("NotoSans-Regular.ttf")), family->Faces(false).front());
  EXPECT_EQ(fonts.Family("sans"), family);
  EXPECT_EQ(fonts.Family("serif"), nullptr);

  // Caught by hand because the message must name the file, which EXPECT_THROW does not check.
  try {
    fonts.Face(FontPath("Missing.ttf"));
    FAIL() << "a missing font opened";
  } catch (const FontError& e) {
    EXPECT_NE(std::string(e.what()).find("Missing.ttf"), std::string::npos);
  }
  EXPECT_THROW(fonts.Face(FontPath("OFL.txt")), FontError);  // a file, but not a font
  EXPECT_THROW(fonts.AddFamily("empty", {}), FontError);
  // A failed open is not remembered as a face.
  EXPECT_THROW(fonts.Face(FontPath("OFL.txt")), FontError);

  // A default style has no family, so there is no face to shape with.
  TextStyle noFamily;
  EXPECT_THROW(LayoutText("x", noFamily, 10, 10), std::invalid_argument);
  TextStyle zero = style;
  zero.size = 0;
  EXPECT_THROW(LayoutText("x", zero, 10, 10), std::invalid_argument);
}

TEST_F(TextShaping, BrokenUtf8ShowsAReplacementInsteadOfFailing) {
  // 0xff is never valid in UTF-8 and 0xc3 lacks its second byte. Each becomes one replacement
  // glyph, 2 + 2 in all.
  const TextLayout layout = LayoutText(std::string("ok\xff\xc3"), style, 0, 0);
  EXPECT_EQ(layout.glyphs.size(), 4u);
  EXPECT_GT(layout.width, 0);
}

}  // namespace
}  // namespace tw

/*
 * Converts styled spans into positioned glyphs and clusters measured in ems. The spans are first
 * decoded into one flat list of characters, then each character gets a script and after that a
 * font face. ShapeSpans cuts that list wherever span, face, script or line changes and hands each
 * run to HarfBuzz. Cluster values coming back are indices into the same list, which links glyphs
 * to source offsets. Glyphs hold plain face pointers, so the family must outlive the result.
 */
#include "platform/text/shaped_text.h"

#include <hb.h>

#include <algorithm>

#include "platform/text/font_face.h"
#include "platform/text/utf8.h"

namespace tw {
namespace {

// One decoded character. span indexes the span list it came from, and face stays null until
// PickFaces has run.
struct Char {
  char32_t cp;
  std::size_t sourceOffset;
  std::uint32_t span;
  hb_script_t script = HB_SCRIPT_COMMON;  // resolved: never Common once a neighbour has one
  const FontFace* face = nullptr;
};

bool IsNeutral(hb_script_t s) {
  return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

std::vector<Char> Decode(const std::vector<TextSpan>& spans) {
  std::vector<Char> chars;
  for (std::uint32_t s = 0; s < spans.size(); ++s)
    for (const auto& cp : utf8::Decode(spans[s].text)) {
      // The text table keeps a carriage return before each line feed; it is not a glyph.
      if (cp.value == U'\r') continue;
      // The offset combines the span's place in the source with the byte offset inside the span,
      // so it still points into the marked-up text.
      chars.push_back({cp.value, spans[s].sourceOffset + cp.offset, s});
    }
  return chars;
}

// Punctuation, digits, spaces and marks take the script of the text around them, so that
// "हिन्दी में" stays one run and the space between the words is shaped with them.
void ResolveScripts(std::vector<Char>& chars) {
  hb_unicode_funcs_t* ufuncs = hb_unicode_funcs_get_default();
  hb_script_t last = HB_SCRIPT_COMMON;
  for (auto& c : chars) {
    const hb_script_t own = hb_unicode_script(ufuncs, c.cp);
    if (!IsNeutral(own)) last = own;
    c.script = IsNeutral(own) ? last : own;
  }
  // The forward pass leaves neutrals at the very start unresolved. This backward pass gives them
  // the script that follows, and text with no script of its own, such as "123", becomes Latin.
  hb_script_t next = HB_SCRIPT_LATIN;
  for (auto it = chars.rbegin(); it != chars.rend(); ++it) {
    if (IsNeutral(it->script)) it->script = next;
    else next = it->script;
  }
}

void PickFaces(std::vector<Char>& chars, const std::vector<TextSpan>& spans, const FontFamily& family) {
  hb_unicode_funcs_t* ufuncs = hb_unicode_funcs_get_default();
  const FontFace* previous = nullptr;
  for (auto& c : chars) {
    const auto& faces = family.Faces(spans[c.span].bold);
    // Asked of the character again, because ResolveScripts has already replaced the script stored
    // in c.
    const bool neutral = IsNeutral(hb_unicode_script(ufuncs, c.cp));
    const bool sameFaces = previous && std::any_of(faces.begin(), faces.end(),
                                                   [&](const auto& f) { return f.get() == previous; });
    // A neutral character stays on the previous face to avoid splitting a run. That face must
    // belong to the current weight's list, which can change between spans, and must have the
    // glyph. A line feed is exempt because it is never shaped.
    if (neutral && sameFaces && (c.cp == U'\n' || previous->HasGlyph(c.cp))) {
      c.face = previous;
    } else {
      // The first face in fallback order that has the glyph wins. If none has it, the primary face
      // is kept so that the character still has a face to be shaped with.
      c.face = faces.front().get();
      for (const auto& f : faces)
        if (f->HasGlyph(c.cp)) {
          c.face = f.get();
          break;
        }
    }
    previous = c.face;
  }
}

hb_language_t LanguageFor(hb_script_t script) {
  static const hb_language_t hindi = hb_language_from_string("hi", -1);
  static const hb_language_t english = hb_language_from_string("en", -1);
  return script == HB_SCRIPT_DEVANAGARI ? hindi : english;
}

}  // namespace

ShapedText ShapeSpans(const std::vector<TextSpan>& spans, const FontFamily& family, int styleSize) {
  std::vector<Char> chars = Decode(spans);
  ResolveScripts(chars);
  PickFaces(chars, spans, family);

  std::vector<std::uint32_t> codepoints;
  codepoints.reserve(chars.size());
  for (const auto& c : chars) codepoints.push_back(static_cast<std::uint32_t>(c.cp));
  // A cluster ends where the next kept character starts, so tags and carriage returns in between
  // count towards it: in "a<b>b</b>" the first cluster covers 0 to 4. After the last character the
  // end of the last span is used.
  auto sourceEndOf = [&](std::size_t charIndex) {
    if (charIndex < chars.size()) return chars[charIndex].sourceOffset;
    const TextSpan& last = spans.back();
    return last.sourceOffset + last.text.size();
  };

  ShapedText out;
  hb_buffer_t* buffer = hb_buffer_create();
  std::size_t i = 0;
  while (i < chars.size()) {
    const Char& first = chars[i];
    const TextSpan& span = spans[first.span];
    // A size tag is stored as a ratio to the style's size: 40 in a style of 20 gives 2. Without a
    // tag the ratio is 1.
    const float scale = span.size > 0 ? static_cast<float>(span.size) / static_cast<float>(styleSize) : 1.0f;
    // A line feed becomes a cluster without glyphs. Its scale is kept because it sets the height
    // of an otherwise empty line.
    if (first.cp == U'\n') {
      ShapedCluster br;
      br.firstGlyph = static_cast<std::uint32_t>(out.glyphs.size());
      br.scale = scale;
      br.kind = ClusterKind::LineBreak;
      br.sourceBegin = first.sourceOffset;
      br.sourceEnd = sourceEndOf(i + 1);
      out.clusters.push_back(br);
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < chars.size() && chars[end].cp != U'\n' && chars[end].span == first.span &&
           chars[end].face == first.face && chars[end].script == first.script)
      ++end;

    hb_buffer_clear_contents(buffer);
    // The whole text is passed with the run as a window into it. HarfBuzz can then see the
    // neighbouring characters, and its cluster values index chars directly without adding i.
    hb_buffer_add_utf32(buffer, codepoints.data(), static_cast<int>(codepoints.size()),
                        static_cast<unsigned>(i), static_cast<int>(end - i));
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, first.script);
    hb_buffer_set_language(buffer, LanguageFor(first.script));
    // This level keeps cluster values in order and graphemes whole. The search for the next
    // cluster below depends on that order.
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_GRAPHEMES);
    hb_shape(first.face->hbFont(), buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    // From font units to ems with the size ratio included: an advance of 600 at 1000 units per em
    // and scale 2 becomes 1.2.
    const float toEms = scale / first.face->unitsPerEm();
    for (unsigned g = 0; g < count; ++g) {
      const std::size_t cluster = info[g].cluster;
      // Several glyphs may share a cluster value, so a cluster opens only when the value changes.
      // It ends at the next different value, or at the end of the run.
      if (g == 0 || info[g - 1].cluster != info[g].cluster) {
        std::size_t next = end;
        for (unsigned h = g + 1; h < count; ++h)
          if (info[h].cluster != info[g].cluster) {
            next = info[h].cluster;
            break;
          }
        ShapedCluster c;
        c.firstGlyph = static_cast<std::uint32_t>(out.glyphs.size());
        c.scale = scale;
        // The cluster's first character decides the kind, and only space and tab give a place to
        // wrap.
        c.kind = (chars[cluster].cp == U' ' || chars[cluster].cp == U'\t') ? ClusterKind::Space
                                                                          : ClusterKind::Ink;
        c.sourceBegin = chars[cluster].sourceOffset;
        c.sourceEnd = sourceEndOf(next);
        out.clusters.push_back(c);
      }
      ShapedCluster& c = out.clusters.back();
      ShapedGlyph sg;
      sg.face = first.face;
      sg.glyph = info[g].codepoint;
      sg.advance = static_cast<float>(pos[g].x_advance) * toEms;
      sg.xOffset = static_cast<float>(pos[g].x_offset) * toEms;
      sg.yOffset = static_cast<float>(pos[g].y_offset) * toEms;
      sg.scale = scale;
      sg.colour = span.colour;
      sg.sourceOffset = chars[cluster].sourceOffset;
      out.glyphs.push_back(sg);
      ++c.glyphCount;
      c.advance += sg.advance;
    }
    i = end;
  }
  hb_buffer_destroy(buffer);
  return out;
}

}  // namespace tw

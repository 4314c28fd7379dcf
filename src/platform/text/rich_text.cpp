/*
 * Turns marked-up text into spans of visible text, each with one colour, weight and size. Tokenise
 * cuts the source into text and recognised tags, MatchTags marks the tags that have a partner, and
 * ParseRichText walks the tokens, changing the current look at a valid tag and appending
 * everything else as text. Tokens carry byte ranges in the source, which is how each span knows
 * its original offset.
 */
#include "platform/text/rich_text.h"

#include <array>
#include <cctype>
#include <charconv>

namespace tw {
namespace {

enum class TagKind { Colour, Bold, Size };
// Must equal the number of TagKind values, because MatchTags uses the kind as an array index.
constexpr int kTagKinds = 3;

struct Token {
  std::size_t begin = 0, end = 0;  // source range, tag brackets included
  bool isTag = false;
  TagKind kind = TagKind::Colour;
  bool closing = false;
  Rgba8 colour{};
  int size = 0;
  bool valid = false;  // a tag with its partner; invalid tags are shown as text
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Strips one pair of matching quotes, so "red" in double or single quotes gives red. Mismatched
// quotes and a lone quote character are left in place, and the value then fails to parse.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// Reads the inside of <...>; false when it is not one of our tags.
bool ReadTag(std::string_view body, Token& t) {
  t.closing = !body.empty() && body.front() == '/';
  if (t.closing) body.remove_prefix(1);
  // Without an equals sign eq is npos, and substr then takes the whole body as the name.
  const std::size_t eq = body.find('=');
  const std::string_view name = body.substr(0, eq);
  const bool hasValue = eq != std::string_view::npos;
  // A closing tag carries no value, so </color=red> is not a tag and stays text.
  if (t.closing && hasValue) return false;
  const std::string_view value = hasValue ? Unquote(body.substr(eq + 1)) : std::string_view{};
  if (EqualsNoCase(name, "color") || EqualsNoCase(name, "colour")) {
    t.kind = TagKind::Colour;
    if (t.closing) return true;
    if (!hasValue) return false;
    auto c = ParseColour(value);
    if (!c) return false;
    t.colour = *c;
    return true;
  }
  if (EqualsNoCase(name, "b")) {
    t.kind = TagKind::Bold;
    return !hasValue;
  }
  if (EqualsNoCase(name, "size")) {
    t.kind = TagKind::Size;
    if (t.closing) return true;
    // The number must use up all the digits left after an optional px: 24px gives 24, while 24pt
    // is rejected. A missing value leaves an empty range, which from_chars reports as an error.
    std::string_view digits = value;
    if (digits.size() > 2 && EqualsNoCase(digits.substr(digits.size() - 2), "px"))
      digits.remove_suffix(2);
    int n = 0;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc{} || p != digits.data() + digits.size() || n < 1 || n > 1000) return false;
    t.size = n;
    return true;
  }
  return false;
}

// The tokens cover the source in order with no gaps. An unknown tag does not move textStart, so it
// melts into the text around it: "a<x>b" is one token 0-5, while "a<b>c" gives 0-1, 1-4 and 4-5.
std::vector<Token> Tokenise(std::string_view s) {
  std::vector<Token> tokens;
  std::size_t textStart = 0, i = 0;
  auto flushText = [&](std::size_t upTo) {
    if (upTo > textStart) tokens.push_back({textStart, upTo});
  };
  while (i < s.size()) {
    if (s[i] != '<') {
      ++i;
      continue;
    }
    // A tag ends at the first '>'; a second '<' first means this '<' was just a character.
    const std::size_t close = s.find_first_of("<>", i + 1);
    // No bracket follows, so the rest is plain text and the final flush picks it up.
    if (close == std::string_view::npos) break;
    if (s[close] == '<') {
      i = close;
      continue;
    }
    Token t;
    t.begin = i;
    t.end = close + 1;
    t.isTag = ReadTag(s.substr(i + 1, close - i - 1), t);
    if (t.isTag) {
      flushText(i);
      tokens.push_back(t);
      textStart = t.end;
    }
    i = close + 1;
  }
  flushText(s.size());
  return tokens;
}

// Pairs each closing tag with the latest open tag of its kind; the rest stay text.
void MatchTags(std::vector<Token>& tokens) {
  // One stack of token indices per kind lets tags of different kinds overlap: in
  // <b><color=red>x</b></color> both pairs match.
  std::array<std::vector<std::size_t>, kTagKinds> open;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (!t.isTag) continue;
    auto& stack = open[static_cast<int>(t.kind)];
    if (!t.closing) {
      stack.push_back(i);
    } else if (!stack.empty()) {
      tokens[stack.back()].valid = true;
      t.valid = true;
      stack.pop_back();
    }
  }
}

}  // namespace

std::optional<Rgba8> ParseColour(std::string_view v) {
  struct Named { std::string_view name; Rgba8 colour; };
  static constexpr Named kNames[] = {
      {"red", {255, 0, 0, 255}},      {"green", {0, 255, 0, 255}},
      {"blue", {0, 0, 255, 255}},     {"yellow", {255, 255, 0, 255}},
      {"white", {255, 255, 255, 255}}, {"black", {0, 0, 0, 255}},
      {"orange", {255, 128, 0, 255}}, {"purple", {160, 32, 240, 255}},
      {"grey", {128, 128, 128, 255}}, {"gray", {128, 128, 128, 255}},
      {"cyan", {0, 255, 255, 255}},   {"magenta", {255, 0, 255, 255}},
  };
  for (const auto& n : kNames)
    if (EqualsNoCase(v, n.name)) return n.colour;
  // Only # with six or eight hex digits gets past here; the two-digit loop below relies on that
  // length.
  if (v.empty() || v.front() != '#' || (v.size() != 7 && v.size() != 9)) return std::nullopt;
  // Alpha starts opaque and is overwritten only by a fourth pair. "#ff8000" runs k = 0 to 2 and
  // gives 255, 128, 0 with alpha 255.
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  for (std::size_t k = 0; k * 2 + 1 < v.size(); ++k) {
    const char* b = v.data() + 1 + k * 2;
    auto [p, ec] = std::from_chars(b, b + 2, bytes[k], 16);
    // from_chars stops quietly at the first character that is not a hex digit, so the end pointer
    // is checked to reject a half-read pair such as "f.".
    if (ec != std::errc{} || p != b + 2) return std::nullopt;
  }
  return Rgba8{bytes[0], bytes[1], bytes[2], bytes[3]};
}

std::vector<TextSpan> ParseRichText(std::string_view source, Rgba8 base, bool richText) {
  std::vector<TextSpan> spans;
  if (!richText) {
    if (!source.empty()) spans.push_back({std::string(source), 0, base});
    return spans;
  }
  std::vector<Token> tokens = Tokenise(source);
  MatchTags(tokens);

  // Innermost look last. Only matched tags push and pop, so a closing tag always finds the entry
  // its partner pushed.
  std::vector<Rgba8> colours;
  std::vector<int> sizes;
  int boldDepth = 0;
  auto append = [&](std::size_t begin, std::size_t end) {
    TextSpan look{{}, begin, colours.empty() ? base : colours.back(), boldDepth > 0,
                  sizes.empty() ? 0 : sizes.back()};
    if (!spans.empty()) {
      TextSpan& last = spans.back();
      // Spans merge only when they also touch in the source, because positions inside a span are
      // counted from sourceOffset. In "a<b></b>c" both letters look alike, but a ends at 1 and c
      // starts at 8, so they stay two spans.
      const bool contiguous = last.sourceOffset + last.text.size() == begin;
      if (contiguous && last.colour == look.colour && last.bold == look.bold && last.size == look.size) {
        last.text.append(source.substr(begin, end - begin));
        return;
      }
    }
    look.text = std::string(source.substr(begin, end - begin));
    spans.push_back(std::move(look));
  };
  for (const Token& t : tokens) {
    if (!t.isTag || !t.valid) {
      append(t.begin, t.end);
      continue;
    }
    switch (t.kind) {
      case TagKind::Colour:
        // The tag's alpha is scaled by the base alpha with rounding: 128 over 128 gives (16384 +
        // 127) / 255 = 64, and a base of 255 leaves it unchanged.
        if (t.closing) colours.pop_back();
        else colours.push_back({t.colour.r, t.colour.g, t.colour.b,
                                static_cast<std::uint8_t>((t.colour.a * base.a + 127) / 255)});
        break;
      case TagKind::Bold: boldDepth += t.closing ? -1 : 1; break;
      case TagKind::Size:
        if (t.closing) sizes.pop_back();
        else sizes.push_back(t.size);
        break;
    }
  }
  return spans;
}

}  // namespace tw

/*
 * Decodes in one forward pass: the lead byte gives the length, each continuation byte adds six
 * bits, and a sequence that fails a check yields one U+FFFD for its first byte.
 */
#include "platform/text/utf8.h"

namespace tw::utf8 {

std::vector<CodePoint> Decode(std::string_view text) {
  std::vector<CodePoint> out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = s[i];
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = len > 0 && i + len <= n;
    for (int k = 1; ok && k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are as broken as a stray byte.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back({U'\uFFFD', i});
      // Skipping one byte, not the announced length, keeps a valid character after a cut-off
      // sequence: E2 82 41 gives two U+FFFD and then "A".
      ++i;
      continue;
    }
    out.push_back({cp, i});
    i += static_cast<std::size_t>(len);
  }
  return out;
}

}  // namespace tw::utf8

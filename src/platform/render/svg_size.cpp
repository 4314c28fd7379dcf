#include "platform/render/svg_size.h"

#include <cctype>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace tw {

namespace {

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// A plain positive number with an optional "px": what the rasteriser takes as pixels at
/// scale 1. Blanks, signs, exponents and every other unit are left to the rasteriser.
std::optional<float> PlainPixels(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size(), start = 0;
  while (i < n && IsDigit(text[i])) ++i;
  bool digits = i > start;
  if (i < n && text[i] == '.') {
    ++i;
    const std::size_t fraction = i;
    while (i < n && IsDigit(text[i])) ++i;
    digits = digits || i > fraction;
  }
  // Long numbers are far beyond any raster and left to the rasteriser.
  if (!digits || i > 12) return std::nullopt;
  const std::string number(text.substr(start, i - start));
  if (text.substr(i) != "" && text.substr(i) != "px") return std::nullopt;
  const float value = std::stof(number);
  if (!(value > 0) || !std::isfinite(value)) return std::nullopt;
  return value;
}

/// A viewBox "min-x min-y width height": numbers apart by blanks or commas, the first two
/// with an optional minus. Its width and height are the size when no other is given.
std::optional<std::pair<float, float>> PlainViewBox(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (IsSpace(text[i]) || text[i] == ',')) ++i;
    const std::size_t start = i;
    while (i < text.size() && !IsSpace(text[i]) && text[i] != ',') ++i;
    if (i > start) parts.push_back(text.substr(start, i - start));
  }
  if (parts.size() != 4) return std::nullopt;
  for (int k = 0; k < 2; ++k) {
    std::string_view origin = parts[k];
    if (origin.starts_with('-')) origin.remove_prefix(1);
    if (origin != "0" && (origin.ends_with("px") || !PlainPixels(origin))) return std::nullopt;
  }
  if (parts[2].ends_with("px") || parts[3].ends_with("px")) return std::nullopt;
  const auto width = PlainPixels(parts[2]), height = PlainPixels(parts[3]);
  if (!width || !height) return std::nullopt;
  return std::pair{*width, *height};
}

// The rasteriser keeps no more attributes of one element than this.
constexpr int kMaxAttributes = 100;

/// Reads the attributes of the tag body `tag` (after "<svg", before ">") as the rasteriser
/// does: a name up to blanks or '=', then a value between matching quotes; a '/' where a
/// name would start ends the tag; the last of a repeated name wins. False when the tag is
/// one this reading may not match (too many attributes, an unclosed value).
bool ReadSize(std::string_view tag, std::optional<std::string_view>& width,
              std::optional<std::string_view>& height, std::optional<std::string_view>& viewBox) {
  std::size_t i = 0;
  for (int count = 0;; ++count) {
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    if (i >= tag.size() || tag[i] == '/') return true;
    if (count >= kMaxAttributes) return false;
    const std::size_t name = i;
    while (i < tag.size() && !IsSpace(tag[i]) && tag[i] != '=') ++i;
    const std::string_view key = tag.substr(name, i - name);
    while (i < tag.size() && tag[i] != '"' && tag[i] != '\'') ++i;
    if (i >= tag.size()) return true;
    const char quote = tag[i++];
    const std::size_t value = i;
    while (i < tag.size() && tag[i] != quote) ++i;
    // The rasteriser keeps an unclosed value to the tag's end: leave that to it.
    if (i >= tag.size()) return false;
    const std::string_view text = tag.substr(value, i - value);
    ++i;
    if (key == "width") width = text;
    else if (key == "height") height = text;
    else if (key == "viewBox") viewBox = text;
  }
}

}  // namespace

std::optional<SvgSize> DeclaredSvgSize(std::string_view svg) {
  // Tags are found as the rasteriser finds them: from a '<' outside a tag to the next '>',
  // quotes or not, with comments and declarations ('!', '?') skipped whole.
  std::optional<std::string_view> root;
  int roots = 0;
  for (std::size_t i = 0; i < svg.size();) {
    const std::size_t lt = svg.find('<', i);
    if (lt == std::string_view::npos) break;
    const std::size_t gt = svg.find('>', lt + 1);
    if (gt == std::string_view::npos) break;  // an unfinished tag is never read
    std::string_view body = svg.substr(lt + 1, gt - lt - 1);
    i = gt + 1;
    std::size_t k = 0;
    while (k < body.size() && IsSpace(body[k])) ++k;
    std::size_t end = k;
    while (end < body.size() && !IsSpace(body[end])) ++end;
    if (body.substr(k, end - k) != "svg") continue;
    root = body.substr(end);
    ++roots;
  }
  // A second <svg> would set the size again, attribute by attribute.
  if (roots != 1) return std::nullopt;

  std::optional<std::string_view> widthText, heightText, viewBoxText;
  if (!ReadSize(*root, widthText, heightText, viewBoxText)) return std::nullopt;
  std::optional<float> width, height;
  if (widthText && heightText) {
    width = PlainPixels(*widthText);
    height = PlainPixels(*heightText);
  } else if (!widthText && !heightText && viewBoxText) {
    if (const auto box = PlainViewBox(*viewBoxText)) std::tie(width, height) = *box;
  }
  if (!width || !height) return std::nullopt;
  // The rasteriser's surface at scale 1 is the declared size rounded up.
  const float w = std::ceil(*width), h = std::ceil(*height);
  if (w > 1e9f || h > 1e9f) return std::nullopt;  // beyond an int, and beyond any raster
  return SvgSize{static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace tw

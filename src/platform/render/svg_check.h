#pragma once
// Whether an SVG file is whole: the rasteriser draws what it can of a broken file without a
// word, so a file cut short or mistyped would show as a blank sprite.
#include <optional>
#include <string>
#include <string_view>

namespace tw {

struct SvgProblem {
  int line = 0;  // 1-based
  std::string what;
};

/// The first fault that keeps `svg` from being well-formed XML with an <svg> root: a tag left
/// open or closed in the wrong order, an unquoted or unclosed attribute, text after the root.
/// Nothing when it is whole. It checks structure only, not what the elements mean.
std::optional<SvgProblem> CheckSvg(std::string_view svg);

}  // namespace tw

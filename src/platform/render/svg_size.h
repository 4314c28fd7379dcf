#pragma once
// The size an SVG file declares for itself, read from its text without rasterising it.
#include <optional>
#include <string_view>

namespace tw {

struct SvgSize {
  int width = 0;
  int height = 0;
};

/// The pixel size the rasteriser gives `svg` at scale 1, when the file states it plainly:
/// one <svg> element whose width and height are positive numbers in user units or "px",
/// or, with neither given, whose viewBox is four plain numbers. Anything else (other units,
/// percentages, a size left to the drawing, several <svg> elements) gives nothing: its size
/// is known only once the rasteriser has allocated it.
std::optional<SvgSize> DeclaredSvgSize(std::string_view svg);

}  // namespace tw

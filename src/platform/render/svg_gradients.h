#pragma once
// The gradient forms the rasteriser draws as written. It reads some forms its own way without
// a word: plain numbers in box units as pixels (a sky that should shade over the whole picture
// shades over one row and shows flat), a transform in box units in the picture's units, a
// reference to a gradient defined further down as no paint at all. Those are refused here with
// the element and what to write instead, so a picture never shows other than its artist drew it.
#include <optional>
#include <vector>

#include "platform/render/svg_check.h"

namespace tw {

/// The first gradient in `elements` (start tags in file order) that would draw otherwise than
/// written, or the first fill or stroke naming one it cannot draw. Nothing when all draw.
std::optional<SvgProblem> CheckSvgGradients(const std::vector<SvgElement>& elements);

}  // namespace tw

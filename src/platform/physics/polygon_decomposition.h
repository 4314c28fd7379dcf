#pragma once
// Splits polygon outlines into convex pieces a physics engine can take.
#include <vector>

#include "platform/math/vec.h"

namespace tw {

using Path2D = std::vector<Vec2>;

/// Positive for a counter-clockwise outline.
float SignedArea(const Path2D& path);

/// Cleans the outlines first (self-crossings, repeated and collinear points), then splits
/// the covered area into convex pieces of at most `maxVertices` corners, counter-clockwise.
/// Each path on its own fills by the non-zero rule, so a stroke that crosses itself stays
/// solid; across paths the even-odd rule holds, so a path inside another cuts a hole.
/// The pieces cover the cleaned area exactly. Paths of fewer than 3 points are ignored.
std::vector<Path2D> DecomposeToConvex(const std::vector<Path2D>& paths, int maxVertices = 8);

}  // namespace tw

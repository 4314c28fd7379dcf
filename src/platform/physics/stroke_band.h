#pragma once
// The solid band around a drawn stroke: what a finger's line becomes when it turns into a body.
#include <span>

#include "platform/physics/polygon_decomposition.h"

namespace tw {

/// The closed outline of a band `width` thick around `points`, for a polygon collider. Only
/// every `step`-th point shapes it (points 0, step, 2·step, …) plus the last two, so a long
/// stroke stays a cheap body; each sampled point is pushed out along the normal of the segment
/// that leaves it. The outline runs back along one side from the last point to the first and
/// forward along the other. Fewer than two points give an empty outline; a step below 1 is 1.
/// Self-crossings (a stroke that loops over itself) are left in: the collider's decomposition
/// fills them by the non-zero rule, so the band stays solid.
Path2D StrokeBandOutline(std::span<const Vec2> points, float width, int step);

}  // namespace tw

#pragma once
// Cutting a pictured object in two along a line: each side keeps its own part of the picture and
// of the colliders, so the part cut off can fall away as a body of its own.
#include <vector>

#include "platform/math/vec.h"
#include "platform/physics/polygon_decomposition.h"

namespace tw {

class GameObject;

struct SpriteCutResult {
  GameObject* firstSide = nullptr;   // the object that was cut, now trimmed to one side
  GameObject* secondSide = nullptr;  // a new object for the other side; null when nothing was divided
};

/// Cuts `target` along the whole line through two world points. The object keeps the side its
/// own origin lies on (the larger side when the line runs through it), drawn from then on by a
/// MeshRenderer with its sprite; the other side becomes a sibling with the same pose, name plus
/// " (cut)", layer, tag and drawing order, and no rigid body. Each side's polygon colliders are
/// cut along the same line unless `leaveCollidersUncut`, keeping trigger, density and material.
/// A line of zero length, a line that misses the picture, or an object with no sprite or mesh
/// picture divides nothing.
SpriteCutResult CutSprite(GameObject* target, Vec2 worldStart, Vec2 worldEnd, bool leaveCollidersUncut = false);

/// The two sides of outlines split by the line through `a` and `b` (left of a→b first), in the
/// same space. Each side is cleaned, counter-clockwise outlines; either may be empty.
std::pair<std::vector<Path2D>, std::vector<Path2D>> SplitByLine(const std::vector<Path2D>& outlines, Vec2 a, Vec2 b);

}  // namespace tw

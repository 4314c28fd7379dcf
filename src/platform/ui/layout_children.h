#pragma once
// What the layout groups share: the children they place and the words of their change
// signatures.
#include <cstdint>
#include <vector>

namespace tw {

class GameObject;
class RectTransform;

/// The active, living children of `parent` that have a RectTransform, in sibling order.
std::vector<RectTransform*> ActiveRectChildren(const GameObject& parent);
/// Two floats in one word, bit for bit, so a signature changes with any change of either.
std::uint64_t PackFloats(float a, float b);

}  // namespace tw

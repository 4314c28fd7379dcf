/*
 * Gathers the children a layout group places and packs the floats of its change signature.
 */
#include "platform/ui/layout_children.h"

#include <bit>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace tw {

std::vector<RectTransform*> ActiveRectChildren(const GameObject& parent) {
  std::vector<RectTransform*> out;
  for (GameObject* child : parent.children())
    if (child->activeSelf() && !child->isDestroyed())
      if (RectTransform* rt = child->rectTransform()) out.push_back(rt);
  return out;
}

// Bits are compared, not values: an unchanged NaN still matches itself, while 0.0 and -0.0 differ.
std::uint64_t PackFloats(float a, float b) {
  return (std::uint64_t{std::bit_cast<std::uint32_t>(a)} << 32) | std::bit_cast<std::uint32_t>(b);
}

}  // namespace tw

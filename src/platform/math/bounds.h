#pragma once
// An axis-aligned box in world space, as colliders and renderers report their extent.
#include <algorithm>

#include "platform/math/vec.h"

namespace tw {

struct Bounds {
  Vec3 center{};
  Vec3 extents{};  // half the size

  static Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  /// Inclusive on every face, so a flat box (size z 0) still contains points of its plane.
  bool Contains(Vec3 p) const {
    const Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  void Encapsulate(Vec3 p) {
    const Vec3 lo = min(), hi = max();
    *this = FromMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                       {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
  }
  bool operator==(const Bounds&) const = default;
};

}  // namespace tw

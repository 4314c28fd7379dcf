#pragma once
// A 3D affine map (3x3 linear part plus translation); the engine's local-to-world matrix.
#include "platform/math/vec.h"

namespace tw {

struct Affine {
  // Column-major linear part: columns are the images of the x, y and z axes.
  Vec3 cx{1, 0, 0}, cy{0, 1, 0}, cz{0, 0, 1};
  Vec3 t{};

  static Affine TRS(Vec3 position, const Quat& rotation, Vec3 scale);
  Vec3 Point(Vec3 p) const { return cx * p.x + cy * p.y + cz * p.z + t; }
  Vec3 Vector(Vec3 v) const { return cx * v.x + cy * v.y + cz * v.z; }
  Affine operator*(const Affine& o) const;
  Affine Inverse() const;
};

}  // namespace tw

#include "platform/math/affine.h"

namespace tw {

Affine Affine::TRS(Vec3 position, const Quat& rotation, Vec3 scale) {
  Affine a;
  a.cx = rotation * Vec3{scale.x, 0, 0};
  a.cy = rotation * Vec3{0, scale.y, 0};
  a.cz = rotation * Vec3{0, 0, scale.z};
  a.t = position;
  return a;
}

Affine Affine::operator*(const Affine& o) const {
  Affine r;
  r.cx = Vector(o.cx);
  r.cy = Vector(o.cy);
  r.cz = Vector(o.cz);
  r.t = Point(o.t);
  return r;
}

Affine Affine::Inverse() const {
  // Rows of the inverse are the cross products of the columns over the determinant.
  Vec3 r0 = Vec3::Cross(cy, cz), r1 = Vec3::Cross(cz, cx), r2 = Vec3::Cross(cx, cy);
  float det = Vec3::Dot(cx, r0);
  Affine inv;
  if (std::abs(det) < 1e-12f) {
    // A zero scale collapses the space; keep the translation undone so points stay finite.
    inv.cx = {0, 0, 0};
    inv.cy = {0, 0, 0};
    inv.cz = {0, 0, 0};
    inv.t = {0, 0, 0};
    return inv;
  }
  float k = 1.0f / det;
  r0 *= k;
  r1 *= k;
  r2 *= k;
  inv.cx = {r0.x, r1.x, r2.x};
  inv.cy = {r0.y, r1.y, r2.y};
  inv.cz = {r0.z, r1.z, r2.z};
  inv.t = -inv.Vector(t);
  return inv;
}

}  // namespace tw

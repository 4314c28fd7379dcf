#pragma once
// How a template gives a physics material, for every component that takes one.
#include <string>

#include "platform/content/field_traits.h"
#include "platform/physics/physics_material2d.h"

namespace tw {

/// {"name": "ice", "friction": 0.05, "bounciness": 0}. Parsed once per file, so every
/// instance of a template shares the material, as users of one material asset do.
template <>
struct FieldTraits<PhysicsMaterialRef> : PlainField<PhysicsMaterialRef> {
  static PhysicsMaterialRef Parse(const ContentValue& v, const FieldContext& ctx) {
    detail::ExpectMembers(v, ctx, {"name", "friction", "bounciness"});
    std::string name;
    float friction = 0.4f, bounciness = 0;
    ReadMember(v, ctx, "name", name);
    if (ReadMember(v, ctx, "friction", friction) && friction < 0)
      ctx.Member("friction").Fail("friction cannot be negative");
    if (ReadMember(v, ctx, "bounciness", bounciness) && bounciness < 0)
      ctx.Member("bounciness").Fail("bounciness cannot be negative");
    return std::make_shared<PhysicsMaterial2D>(std::move(name), friction, bounciness);
  }
};

}  // namespace tw

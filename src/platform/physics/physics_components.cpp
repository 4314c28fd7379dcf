/*
 * Binds the names used in content files to the setters of the 2D physics components.
 * RegisterPhysicsComponents defines the enum names, then declares one ComponentType per component
 * against the registry, with a Field for each value. Settings common to a family go through
 * ColliderFields, JointFields or AnchoredJointFields, which hand back the same ComponentType so
 * that the chain can go on with the component's own fields. Where a setter does not fit the
 * content's shape, a small lambda converts the parsed value first. Point lists pass through
 * Outline, whose FieldTraits check their length during parsing.
 */
#include "platform/physics/physics_components.h"

#include "platform/content/component_type.h"
#include "platform/physics/joints2d.h"
#include "platform/physics/physics_material_field.h"
#include "platform/physics/polygon_colliders2d.h"
#include "platform/physics/primitive_colliders2d.h"
#include "platform/physics/rigidbody2d.h"

namespace tw {

namespace {

/// A point list with at least `Min` points, refused when the file loads rather than when
/// an instance is built.
template <std::size_t Min>
struct Outline {
  // The minimum is part of the type, so Outline<2> and Outline<3> get separate Parse functions
  // while the setters still receive a plain Path2D.
  Path2D points;
};

}  // namespace

// The unnamed namespace is closed around this because a specialization has to sit in a namespace
// that encloses the primary template.
template <std::size_t Min>
struct FieldTraits<Outline<Min>> : PlainField<Outline<Min>> {
  static Outline<Min> Parse(const ContentValue& v, const FieldContext& ctx) {
    Outline<Min> out{FieldTraits<Path2D>::Parse(v, ctx)};
    // Counts points only, not their spacing: two points given for an Outline<3> report "needs at
    // least 3 points, got 2".
    if (out.points.size() < Min)
      ctx.Fail("needs at least " + std::to_string(Min) + " points, got " + std::to_string(out.points.size()));
    return out;
  }
};

namespace {

template <class C>
ComponentType<C>& ColliderFields(ComponentType<C>& type) {
  return type.Field("isTrigger", &Collider2D::SetTrigger)
      .Field("offset", &Collider2D::SetOffset)
      .Field("density", &Collider2D::SetDensity)
      .Field("material", &Collider2D::SetSharedMaterial);
}

// The connected body is a Rigidbody2D of the same file; left out, the joint holds on to the world.
template <class J>
ComponentType<J>& JointFields(ComponentType<J>& type) {
  // A connected body that is not in the world yet is no error: PhysicsWorld::TryCreate returns
  // false and Step tries again.
  return type.Optional("connectedBody", [](J& j, Ref<Rigidbody2D> body) { j.SetConnectedBody(body.get()); })
      .Field("enableCollision", &Joint2D::SetEnableCollision);
}

// For joints deriving from AnchoredJoint2D; TargetJoint2D has its own SetAnchor and so starts from
// JointFields instead.
template <class J>
ComponentType<J>& AnchoredJointFields(ComponentType<J>& type) {
  return JointFields(type)
      .Field("anchor", &AnchoredJoint2D::SetAnchor)
      .Field("connectedAnchor", &AnchoredJoint2D::SetConnectedAnchor)
      .Field("autoConfigureConnectedAnchor", &AnchoredJoint2D::SetAutoConfigureConnectedAnchor);
}

void DefinePhysicsEnums() {
  DefineEnumNames<RigidbodyType2D>({{"Dynamic", RigidbodyType2D::Dynamic},
                                    {"Kinematic", RigidbodyType2D::Kinematic},
                                    {"Static", RigidbodyType2D::Static}});
  DefineEnumNames<RigidbodyConstraints2D>({{"FreezePositionX", kFreezePositionX},
                                           {"FreezePositionY", kFreezePositionY},
                                           {"FreezeRotation", kFreezeRotation},
                                           {"FreezePosition", kFreezePosition},
                                           {"FreezeAll", kFreezeAll}});
  DefineEnumNames<CapsuleDirection2D>({{"Vertical", CapsuleDirection2D::Vertical},
                                       {"Horizontal", CapsuleDirection2D::Horizontal}});
}

}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  DefinePhysicsEnums();

  // The material here is a fallback: PhysicsWorld::MaterialOf asks the collider first, then its
  // body, and with neither the fixtures get friction 0.4 and no bounce.
  ComponentType<Rigidbody2D>(registry, "Rigidbody2D")
      .Field("bodyType", &Rigidbody2D::SetBodyType)
      .Field("gravityScale", &Rigidbody2D::SetGravityScale)
      // A list of flags: ["FreezePositionX", "FreezeRotation"].
      .Field("constraints",
             [](Rigidbody2D& r, std::vector<RigidbodyConstraints2D> flags) {
               // Starting from none makes an empty list clear every constraint, and OR makes order
               // and repeats irrelevant.
               std::uint32_t bits = kConstraintsNone;
               for (auto f : flags) bits |= f;
               r.SetConstraints(bits);
             })
      .Field("drag", &Rigidbody2D::SetDrag)
      .Field("angularDrag", &Rigidbody2D::SetAngularDrag)
      // Setting the mass switches automatic mass off.
      .Field("mass", &Rigidbody2D::SetMass)
      .Field("useAutoMass", &Rigidbody2D::SetUseAutoMass)
      .Field("centerOfMass", &Rigidbody2D::SetCenterOfMass)
      .Field("velocity", &Rigidbody2D::SetVelocity)
      .Field("angularVelocity", &Rigidbody2D::SetAngularVelocity)
      .Field("material", &Rigidbody2D::SetSharedMaterial)
      .Field("simulated", &Rigidbody2D::SetSimulated)
      .Field("bullet", &Rigidbody2D::SetBullet);

  // The collider and joint types are named locals because the helpers take a non-const reference,
  // which cannot bind to a temporary.
  ComponentType<BoxCollider2D> box(registry, "BoxCollider2D");
  ColliderFields(box).Field("size", &BoxCollider2D::SetSize).Field("edgeRadius", &BoxCollider2D::SetEdgeRadius);
  ComponentType<CircleCollider2D> circle(registry, "CircleCollider2D");
  ColliderFields(circle).Field("radius", &CircleCollider2D::SetRadius);
  ComponentType<CapsuleCollider2D> capsule(registry, "CapsuleCollider2D");
  ColliderFields(capsule)
      .Field("size", &CapsuleCollider2D::SetSize)
      .Field("direction", &CapsuleCollider2D::SetDirection);
  // Outlines may be concave; they are split into convex pieces when built.
  ComponentType<PolygonCollider2D> polygon(registry, "PolygonCollider2D");
  // Each path is checked by itself, so one with two points is refused even beside a valid one. The
  // lambda owns its parameter, so the points can be moved out of the wrappers.
  ColliderFields(polygon).Field("paths", [](PolygonCollider2D& p, std::vector<Outline<3>> paths) {
    std::vector<Path2D> points;
    for (auto& path : paths) points.push_back(std::move(path.points));
    p.SetPaths(std::move(points));
  });
  ComponentType<EdgeCollider2D> edge(registry, "EdgeCollider2D");
  // Two points make the shortest chain: AddChain reads both v[0] and v[1] to extend the ends.
  ColliderFields(edge).Field("points", [](EdgeCollider2D& e, Outline<2> points) { e.SetPoints(std::move(points.points)); });

  ComponentType<TargetJoint2D> target(registry, "TargetJoint2D");
  JointFields(target)
      .Field("anchor", &TargetJoint2D::SetAnchor)
      .Field("target", &TargetJoint2D::SetTarget)
      .Field("maxForce", &TargetJoint2D::SetMaxForce)
      .Field("frequency", &TargetJoint2D::SetFrequency)
      .Field("dampingRatio", &TargetJoint2D::SetDampingRatio);

  ComponentType<HingeJoint2D> hinge(registry, "HingeJoint2D");
  AnchoredJointFields(hinge)
      .Field("useMotor", &HingeJoint2D::SetUseMotor)
      .Field("motorSpeed",
             [](HingeJoint2D& h, float speed) {
               // SetMotor replaces the whole motor, so the current one is read first and only the
               // speed changed. Speed 90 followed by torque 10 therefore ends with both, in either
               // order.
               auto m = h.motor();
               m.motorSpeed = speed;
               h.SetMotor(m);
             })
      .Field("maxMotorTorque",
             [](HingeJoint2D& h, float torque) {
               // Same read and write back as for the speed, which would otherwise be lost here.
               auto m = h.motor();
               m.maxMotorTorque = torque;
               h.SetMotor(m);
             })
      .Field("useLimits", &HingeJoint2D::SetUseLimits)
      // [min, max] in degrees from the pose the joint is built in.
      .Field("limits", [](HingeJoint2D& h, Vec2 range) { h.SetLimits({range.x, range.y}); });

  ComponentType<DistanceJoint2D> distance(registry, "DistanceJoint2D");
  AnchoredJointFields(distance)
      .Field("distance", &DistanceJoint2D::SetDistance)
      .Field("autoConfigureDistance", &DistanceJoint2D::SetAutoConfigureDistance)
      .Field("maxDistanceOnly", &DistanceJoint2D::SetMaxDistanceOnly);
}

}  // namespace tw

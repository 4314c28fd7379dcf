#pragma once
// The reference worlds (reference_scene.h) built out of our components.
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/math/vec.h"
#include "platform/physics/physics_material2d.h"
#include "platform/physics/polygon_colliders2d.h"
#include "platform/physics/primitive_colliders2d.h"
#include "platform/physics/rigidbody2d.h"
#include "reference_scene.h"

namespace tw::bench {

/// One object per body, with a collider per shape; dynamic bodies take their mass from their
/// shapes at density 1, as the bare solver's do.
inline GameObject* AddLayerBody(Engine& engine, const BodyDesc& desc, const PhysicsMaterialRef& material) {
  GameObject* o = engine.CreateObject(desc.dynamic ? "Body" : "Container");
  o->transform()->SetPosition({desc.x, desc.y, 0});
  o->transform()->SetEulerAngles({0, 0, desc.angle * kRad2Deg});
  if (desc.dynamic) o->AddComponent<Rigidbody2D>()->SetUseAutoMass(true);
  for (const ShapeDesc& s : desc.shapes) {
    Collider2D* c = nullptr;
    switch (s.kind) {
      case ShapeDesc::Box: {
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize({2 * s.hx, 2 * s.hy});
        box->SetOffset({s.cx, s.cy});
        c = box;
        break;
      }
      case ShapeDesc::Polygon: {
        auto* polygon = o->AddComponent<PolygonCollider2D>();
        Path2D path;
        for (std::size_t i = 0; i + 1 < s.points.size(); i += 2) path.push_back({s.points[i], s.points[i + 1]});
        polygon->SetPaths({std::move(path)});
        c = polygon;
        break;
      }
      case ShapeDesc::Circle: {
        auto* circle = o->AddComponent<CircleCollider2D>();
        circle->SetRadius(s.radius);
        c = circle;
        break;
      }
    }
    c->SetDensity(1);
    c->SetSharedMaterial(material);
  }
  return o;
}

inline PhysicsMaterialRef ReferenceMaterial() { return std::make_shared<PhysicsMaterial2D>("reference", 0.5f, 0.0f); }

}  // namespace tw::bench

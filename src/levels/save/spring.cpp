#include "levels/save/spring.h"

#include "levels/level_registry.h"
#include "levels/save/dynamic_object.h"
#include "platform/content/component_type.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/skeleton_animation.h"

namespace tw {

namespace {

const RegisterLevel kRegistered{[](ComponentRegistry& r) {
  ComponentType<Spring>(r, Spring::ClassName)
      .Field("springDirection", &Spring::springDirection)
      .Field("stiffness", &Spring::stiffness)
      .Field("animator", &Spring::animator)
      .Field("tfParent", &Spring::tfParent)
      .Field("anim", &Spring::anim)
      .Getter("isSpringEnd", [](const Spring& s) { return s.isSpringEnd; })
      .Getter("busy", [](const Spring& s) { return s.collisionObj.get() != nullptr; });
}};

// The moving thing a collider belongs to: the object of its body, which is what gets carried.
GameObject* BodyObject(const Collider2D& c) {
  const Rigidbody2D* body = c.attachedRigidbody();
  return body ? body->gameObject() : nullptr;
}

}  // namespace

void Spring::Awake() {
  const SkeletonAnimation* a = animator.get();
  if (a && a->skeleton() && !a->skeleton()->FindAnimation(anim))
    log::Error("Spring on '{}': its animator has no animation '{}', so it launches at once", gameObject()->Path(), anim);
}

void Spring::OnTriggerEnter2D(Collider2D& other) {
  if (collisionObj) return;
  GameObject* o = BodyObject(other);
  if (!o || !DynamicObjectOn(*o)) return;
  auto* body = o->GetComponent<Rigidbody2D>();
  // Only what is moving is caught: a prop still waiting for the level to start stays put.
  if (body->bodyType() != RigidbodyType2D::Dynamic) return;
  collisionObj = Ref<GameObject>(o);
  parentCache = Ref<Transform>(o->transform()->parent());
  o->transform()->SetParent(tfParent.get());
  velocityCache = body->velocity();
  body->SetVelocity({0, 0});
  body->SetAngularDrag(0);
  body->SetBodyType(RigidbodyType2D::Static);
  isSpringEnd = false;
  leftEarly_ = false;
  SkeletonAnimation* a = animator.get();
  playing_ = a && a->SetAnimation(0, anim, false);
  // Without its animation nothing would ever end the ride: launch straight away.
  if (!playing_) OnSpringEnd();
}

void Spring::OnTriggerExit2D(Collider2D& other) {
  if (!collisionObj || BodyObject(other) != collisionObj.get()) return;
  if (isSpringEnd)
    Ready();
  else
    leftEarly_ = true;
}

void Spring::Update() {
  if (isSpringEnd) return;
  // What it carried was destroyed mid-ride: nothing to launch, nothing to wait for.
  if (!collisionObj) {
    Ready();
    return;
  }
  const SkeletonAnimation* a = animator.get();
  if (playing_ && (!a || a->IsComplete(0))) OnSpringEnd();
}

void Spring::OnSpringEnd() {
  playing_ = false;
  GameObject* o = collisionObj.get();
  if (!o) {
    Ready();
    return;
  }
  o->transform()->SetParent(parentCache.get());
  if (auto* body = o->GetComponent<Rigidbody2D>()) {
    body->SetBodyType(RigidbodyType2D::Dynamic);
    body->SetVelocity(Vec2{springDirection.x, springDirection.y} * (velocityCache.Length() * stiffness));
  }
  isSpringEnd = true;
  // Gone from the pad already (knocked off, hidden by its own explosion): no exit will come.
  if (leftEarly_ || !o->activeInHierarchy()) Ready();
}

void Spring::Ready() {
  collisionObj = {};
  parentCache = {};
  isSpringEnd = true;
  playing_ = false;
  leftEarly_ = false;
}

}  // namespace tw

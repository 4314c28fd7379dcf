#include "levels/save/food.h"

#include "levels/level_registry.h"
#include "platform/content/component_type.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace tw {

namespace {
const RegisterLevel kRegistered{[](ComponentRegistry& r) { ComponentType<Food>(r, Food::ClassName); }};
}  // namespace

void Food::Awake() { body_ = OwnBody(*this); }

void Food::Active() {
  if (!body_) return;
  body_->SetBodyType(RigidbodyType2D::Dynamic);
  body_->SetConstraints(kFreezeRotation);
}

void Food::DeActive() {
  if (body_) body_->SetConstraints(kFreezeAll);
}

void Food::OnCollisionEnter2D(const Collision2D& collision) {
  const GameObject* other = collision.gameObject();
  if (!body_ || !other || !other->CompareTag("Ground")) return;
  // Static first, so nothing of the landing carries on; even a slope holds it where it fell.
  body_->SetBodyType(RigidbodyType2D::Static);
  body_->SetVelocity({0, 0});
  body_->SetAngularVelocity(0);
}

}  // namespace tw

/*
 * Drives rocks, bombs and bullets through the Rigidbody2D that Awake caches. Active makes the body
 * dynamic and DeActive freezes it; a bomb also gets a push and sets isActive, without which its
 * collisions are ignored. A collision that counts leads to Explosion, which hides the object,
 * while a bullet is also hidden by a trigger contact.
 */
#include "levels/save/hazards.h"

#include "game_core/pool_controller.h"
#include "levels/level_play.h"
#include "levels/level_registry.h"
#include "platform/content/component_type.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/physics/primitive_colliders2d.h"
#include "platform/physics/rigidbody2d.h"

namespace tw {

namespace {

// A bullet is a bomb to its template: the same fields, read the same way.
template <class B>
void BombType(ComponentRegistry& r) {
  ComponentType<B>(r, B::ClassName)
      .Field("diretion", &B::diretion)
      .Field("force", &B::force)
      .Optional("particlePf", &B::particlePf)
      .Field("isExplosion", &B::isExplosion)
      .Optional("bounceMaterial", &B::bounceMaterial);
}

const RegisterLevel kRegistered{[](ComponentRegistry& r) {
  ComponentType<Rock>(r, Rock::ClassName);
  BombType<Boom>(r);
  BombType<Bullet>(r);
}};

}  // namespace

void Rock::Awake() { body_ = OwnBody(*this); }

void Rock::Active() {
  if (body_) body_->SetBodyType(RigidbodyType2D::Dynamic);
}

void Rock::DeActive() {
  if (body_) body_->SetConstraints(kFreezeAll);
}

void Rock::OnHitCharacter() { LevelPlay::PlaySound(AudioType::ROCK_HIT); }

void Boom::Awake() { body_ = OwnBody(*this); }

void Boom::Active() {
  // A hidden bomb is shown again, with the bang, before it is pushed.
  if (!gameObject()->activeInHierarchy()) {
    LevelPlay::PlaySound(AudioType::BOM_EXPLOSION);
    gameObject()->SetActive(true);
  }
  if (body_) {
    body_->SetBodyType(RigidbodyType2D::Dynamic);
    // diretion is not normalised, so its length scales the push: (2, 0) with force 100 gives (200,
    // 0).
    body_->AddForce(diretion * force, ForceMode2D::Force);
  }
  isActive = true;
}

void Boom::DeActive() {
  if (body_) body_->SetConstraints(kFreezeAll);
  isActive = false;
}

void Boom::SetExplosion(bool on) {
  isExplosion = on;
  if (!on) return;
  if (body_) body_->SetSharedMaterial(bounceMaterial);
  if (auto* circle = gameObject()->GetComponent<CircleCollider2D>()) circle->SetSharedMaterial(bounceMaterial);
}

void Boom::OnCollisionEnter2D(const Collision2D& collision) {
  const GameObject* other = collision.gameObject();
  if (!isActive || !other || other->CompareTag("Spring") || other->CompareTag("AntiDrag")) return;
  Explosion();
}

void Boom::Explosion() {
  // With isExplosion false the bomb stays visible and active, and goes on colliding.
  if (!isExplosion) return;
  if (particlePf)
    if (PoolController* pool = PoolController::Instance())
      if (Transform* fx = pool->SpawnObject(particlePf)) {
        fx->gameObject()->SetActive(true);
        fx->SetPosition(transform()->position());
      }
  LevelPlay::PlaySound(AudioType::BOM_EXPLOSION);
  gameObject()->SetActive(false);
  isActive = false;
}

// Hides the bullet with no effect or sound; solid hits still go through the inherited
// OnCollisionEnter2D. Sniper tests activeSelf before it fires, so a round hidden here while
// waiting is not shot.
void Bullet::OnTriggerEnter2D(Collider2D& other) {
  const GameObject* o = other.gameObject();
  if (o && o->CompareTag("AntiDrag")) return;
  gameObject()->SetActive(false);
}

}  // namespace tw

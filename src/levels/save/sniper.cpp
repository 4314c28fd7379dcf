#include "levels/save/sniper.h"

#include "levels/level_play.h"
#include "levels/level_registry.h"
#include "levels/save/hazards.h"
#include "platform/content/component_type.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/primitive_colliders2d.h"
#include "platform/render/skeleton_animation.h"

namespace tw {

namespace {

const RegisterLevel kRegistered{[](ComponentRegistry& r) {
  ComponentType<Sniper>(r, Sniper::ClassName)
      .Field("anim", &Sniper::anim)
      .Field("animShoot", &Sniper::animShoot)
      .Field("animDead", &Sniper::animDead)
      .Field("shootTime", &Sniper::shootTime)
      .Field("scaleTime", &Sniper::scaleTime)
      .Field("bullet", &Sniper::bullet)
      .Field("box", &Sniper::box)
      .Getter("isDead", [](const Sniper& s) { return s.isDead; });
}};

}  // namespace

void Sniper::Active() {
  // Only a reload brings a sniper back: one that something already flattened stays down
  // rather than standing up to shoot through its disabled box.
  if (isDead) return;
  if (SkeletonAnimation* a = anim.get()) {
    a->Initialize();
    a->timeScale = scaleTime;
    a->SetAnimation(0, animShoot, false);
  }
  StopTask(shot_);
  shot_ = StartTask(IShoot());
}

void Sniper::DeActive() { StopTask(shot_); }

Task Sniper::IShoot() {
  co_await WaitSeconds{ShotDelay()};
  if (isDead) co_return;
  LevelPlay::PlaySound(AudioType::GUN_SHOT);
  // A bullet that something grazed while it waited in the barrel is spent: it stays gone
  // rather than coming back (with a bomb's bang) to fly through whatever stopped it.
  if (Bullet* b = bullet.get(); b && b->gameObject()->activeSelf()) b->Active();
}

void Sniper::OnTriggerEnter2D(Collider2D& other) { HitBy(other.gameObject()); }

void Sniper::OnCollisionEnter2D(const Collision2D& collision) { HitBy(collision.gameObject()); }

void Sniper::HitBy(GameObject* other) {
  EnemyOject* enemy = other ? other->GetComponent<EnemyOject>() : nullptr;
  if (!enemy || isDead) return;
  enemy->OnHitCharacter();
  Die();
}

void Sniper::Die() {
  isDead = true;
  StopTask(shot_);
  if (SkeletonAnimation* a = anim.get()) a->SetAnimation(0, animDead, false);
  if (BoxCollider2D* b = box.get()) b->SetEnabled(false);
}

}  // namespace tw

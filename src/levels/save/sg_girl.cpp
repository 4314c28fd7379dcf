/*
 * Decides when the girl dies and shows it. Trigger and collision contacts both go to HitBy, which
 * ignores objects without an EnemyOject and otherwise leads to OnDead. That updates her visual,
 * disables her box, hides her shadow and starts ILose, which reports the loss after a delay the
 * visual chooses.
 */
#include "levels/save/sg_girl.h"

#include "levels/level_play.h"
#include "levels/save/dynamic_object.h"
#include "platform/core/transform.h"
#include "platform/physics/primitive_colliders2d.h"
#include "platform/render/skeleton_animation.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tasks/task.h"

namespace tw {

void Sg_Girl_Sprite::Awake() { m_renderer = gameObject()->GetComponent<SpriteRenderer>(); }

void Sg_Girl_Sprite::OnDead() {
  if (m_renderer) m_renderer->SetSprite(spriteLose);
  if (Transform* die = tfDie.get()) transform()->SetPosition(die->position());
}

void Sg_Girl_Sprite::OnWin() {
  if (m_renderer) m_renderer->SetSprite(spriteWin);
}

void Sg_Girl_Armature::Awake() {
  SkeletonAnimation* a = anim.get();
  if (!a) return;
  a->Initialize();
  a->timeScale = scaleTime;
  a->SetAnimation(0, animIdle, true);
}

void Sg_Girl_Armature::OnDead() {
  if (SkeletonAnimation* a = anim.get()) a->SetAnimation(0, animDead, false);
}

void Sg_Girl_Armature::OnWin() {
  if (SkeletonAnimation* a = anim.get()) a->SetAnimation(0, animWin, false);
}

void Sg_girl::OnTriggerEnter2D(Collider2D& other) { HitBy(other.gameObject()); }

void Sg_girl::OnCollisionEnter2D(const Collision2D& collision) { HitBy(collision.gameObject()); }

void Sg_girl::HitBy(GameObject* other) {
  EnemyOject* enemy = other ? other->GetComponent<EnemyOject>() : nullptr;
  if (!enemy) return;
  // Runs before OnDead, so the enemy's hit sound plays even when isWin then keeps her alive.
  enemy->OnHitCharacter();
  OnDead();
}

void Sg_girl::OnWin() {
  if (!isDead)
    if (Sg_Girl_Visual* v = visual.get()) v->OnWin();
}

void Sg_girl::OnDead() {
  if (isWin) return;
  // Set at once although the loss is reported later: the level's countdown reads it, so no win is
  // given during the delay.
  isDead = true;
  if (Sg_Girl_Visual* v = visual.get()) v->OnDead();
  if (auto* box = gameObject()->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  if (GameObject* shadow = objShadow.get()) shadow->SetActive(false);
  StartTask(ILose());
}

Task Sg_girl::ILose() {
  Sg_Girl_Visual* v = visual.get();
  co_await WaitSeconds{v ? v->GetTimeDead() : 1.5f};
  LevelPlay::PlaySound(AudioType::CLICK_WRONG);
  LevelPlay::Lose();
}

}  // namespace tw

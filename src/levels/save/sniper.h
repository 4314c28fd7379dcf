#pragma once
// The armed enemy of the survival levels: takes aim when the level starts and fires its one
// bullet, unless something heavy lands on it first.
#include <string>
#include <string_view>

#include "levels/save/dynamic_object.h"
#include "platform/core/ref.h"
#include "platform/tasks/task.h"

namespace tw {

class Bullet;
class BoxCollider2D;
class Collider2D;
class SkeletonAnimation;
struct Collision2D;

/// Lifetime: a component of a survival level. Aiming, then either shot or dead; a level reload
/// brings it back.
class Sniper : public Component, public DynamicObject {
 public:
  static constexpr const char* ClassName = "Sniper";
  Ref<SkeletonAnimation> anim;
  std::string animShoot = "attack", animDead = "die";
  /// Seconds from the start to the shot at normal animation speed; played `scaleTime` times as
  /// fast, so the shot comes `shootTime / scaleTime` seconds in.
  float shootTime = 1.5f;
  float scaleTime = 2;
  Ref<Bullet> bullet;
  Ref<BoxCollider2D> box;
  bool isDead = false;

  void Active() override;
  /// The countdown ended: the shot no longer comes. A bullet already flying keeps flying.
  void DeActive() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  float ShotDelay() const { return scaleTime > 0 ? shootTime / scaleTime : shootTime; }
  std::string_view TypeName() const override { return ClassName; }

 private:
  void HitBy(GameObject* other);
  void Die();
  Task IShoot();
  TaskHandle shot_;
};

}  // namespace tw

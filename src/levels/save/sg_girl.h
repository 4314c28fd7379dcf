#pragma once
// The heroine of the survival levels and her looks.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace tw {

class BoxCollider2D;
class SkeletonAnimation;
class Collider2D;
class Sprite;
class SpriteRenderer;
class Task;
class Transform;
struct Collision2D;

/// How the girl shows what happens to her. The base shows nothing and takes 1.5 s to die.
class Sg_Girl_Visual : public Component {
 public:
  static constexpr const char* ClassName = "Sg_Girl_Visual";
  virtual void OnDead() {}
  virtual void OnWin() {}
  /// Seconds from her death to the reported loss.
  virtual float GetTimeDead() { return 1.5f; }
  std::string_view TypeName() const override { return ClassName; }
};

/// The flat look: one picture swapped for another, and lying down where `tfDie` is.
class Sg_Girl_Sprite : public Sg_Girl_Visual {
 public:
  static constexpr const char* ClassName = "Sg_Girl_Sprite";
  std::shared_ptr<Sprite> spriteWin, spriteLose;
  Ref<Transform> tfDie;

  void Awake() override;
  void OnDead() override;
  void OnWin() override;
  std::string_view TypeName() const override { return ClassName; }

 private:
  SpriteRenderer* m_renderer = nullptr;
};

/// The jointed look: a skeleton that idles, cheers and falls, played `scaleTime` times as fast.
class Sg_Girl_Armature : public Sg_Girl_Visual {
 public:
  static constexpr const char* ClassName = "Sg_Girl_Armature";
  Ref<SkeletonAnimation> anim;
  std::string animIdle = "idle", animDead = "die", animWin = "ew";
  /// Seconds of the death animation at normal speed.
  float animDeadDuation = 1.7f;
  float scaleTime = 2;

  void Awake() override;
  void OnDead() override;
  void OnWin() override;
  float GetTimeDead() override { return animDeadDuation / scaleTime; }
  std::string_view TypeName() const override { return ClassName; }
};

/// Lifetime: a component of the level instance. Dies (once it counts) from any EnemyOject that
/// touches her, unless the template marks her as already safe with `isWin`.
class Sg_girl : public Component {
 public:
  static constexpr const char* ClassName = "Sg_girl";
  Ref<GameObject> objShadow;  // optional
  Ref<Sg_Girl_Visual> visual;
  bool isDead = false;
  bool isWin = false;

  void OnEnable() override { isDead = false; }
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnWin();
  void OnDead();
  std::string_view TypeName() const override { return ClassName; }

 private:
  void HitBy(GameObject* other);
  Task ILose();
};

}  // namespace tw

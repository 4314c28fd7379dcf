#pragma once
// The dangers of the survival levels: still until the level starts, frozen when it ends.
#include <string_view>

#include "levels/save/dynamic_object.h"
#include "platform/content/template_handle.h"
#include "platform/math/vec.h"
#include "platform/physics/physics_material_field.h"

namespace tw {

class Collider2D;
class Rigidbody2D;
struct Collision2D;

/// A block that falls when the level starts.
class Rock : public EnemyOject, public DynamicObject {
 public:
  static constexpr const char* ClassName = "Rock";
  void Awake() override;
  void Active() override;
  void DeActive() override;
  void OnHitCharacter() override;
  std::string_view TypeName() const override { return ClassName; }

 private:
  Rigidbody2D* body_ = nullptr;
};

/// A bomb: pushed once when the level starts, explodes on what it hits (not on a spring or a
/// no-draw area). The blast harms nothing; only touching the bomb kills.
class Boom : public EnemyOject, public DynamicObject {
 public:
  static constexpr const char* ClassName = "Boom";
  Vec2 diretion{};
  float force = 0;
  TemplateHandle particlePf;  // optional: the explosion effect, taken from the pool
  bool isActive = false;
  bool isExplosion = true;
  PhysicsMaterialRef bounceMaterial;  // optional

  void Awake() override;
  void Active() override;
  void DeActive() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void SetDirection(Vec2 d) { diretion = d; }
  void SetForce(float f) { force = f; }
  void SetExplosion(bool on);
  void Explosion();
  std::string_view TypeName() const override { return ClassName; }

 protected:
  Rigidbody2D* body_ = nullptr;
};

/// A sniper's round: a bomb that vanishes on the first thing it grazes (a no-draw area lets it
/// through) and still goes off like a bomb on what it strikes.
class Bullet : public Boom {
 public:
  static constexpr const char* ClassName = "Bullet";
  void OnTriggerEnter2D(Collider2D& other) override;
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw

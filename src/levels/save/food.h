#pragma once
// Food: a harmless prop of the survival levels. It falls when the level starts and stops dead
// on the ground, so a player can see at a glance it was never the danger.
#include <string_view>

#include "levels/save/dynamic_object.h"

namespace tw {

class Rigidbody2D;
struct Collision2D;

/// Lifetime: a component beside the prop's Rigidbody2D. Not an enemy: it may land on the girl,
/// the line or a rock and nothing happens but physics.
class Food : public Component, public DynamicObject {
 public:
  static constexpr const char* ClassName = "Food";
  void Awake() override;
  /// Falls upright: it may slide, but never rolls.
  void Active() override;
  void DeActive() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  std::string_view TypeName() const override { return ClassName; }

 private:
  Rigidbody2D* body_ = nullptr;
};

}  // namespace tw

#pragma once
// Surface properties shared by colliders and bodies; edits reach every user at the next step.
#include <cstdint>
#include <memory>
#include <string>

namespace tw {

/// Lifetime: shared (std::shared_ptr) by every collider and body that uses it.
class PhysicsMaterial2D {
 public:
  explicit PhysicsMaterial2D(std::string name = {}, float friction = 0.4f, float bounciness = 0)
      : name_(std::move(name)), friction_(friction), bounciness_(bounciness) {}

  const std::string& name() const { return name_; }
  float friction() const { return friction_; }
  void SetFriction(float f) { friction_ = f < 0 ? 0 : f; ++revision_; }
  /// 0 = no bounce, 1 = keeps all its speed.
  float bounciness() const { return bounciness_; }
  void SetBounciness(float b) { bounciness_ = b < 0 ? 0 : b; ++revision_; }
  /// Goes up on every edit, so users can tell that their fixtures are out of date.
  std::uint32_t revision() const { return revision_; }

 private:
  std::string name_;
  float friction_;
  float bounciness_;
  std::uint32_t revision_ = 0;
};

using PhysicsMaterialRef = std::shared_ptr<PhysicsMaterial2D>;

}  // namespace tw

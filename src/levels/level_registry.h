#pragma once
// RegisterLevel: how a level's classes become known to the content loader without editing a
// shared list. One line at namespace scope in the level's own .cpp, beside its classes:
//
//   const RegisterLevel kRegistered{[](ComponentRegistry& r) { DropHandleType<Level1Handle>(r); }};
//
// The game runs every registration once at start (RegisterLevelFamilies). The level
// libraries are linked whole, so a file that nothing else calls still brings its line.
#include "platform/content/component_registry.h"

namespace tw {

/// Lifetime: a namespace-scope constant; its registration is kept for the whole process.
class RegisterLevel {
 public:
  using Add = void (*)(ComponentRegistry&);
  explicit RegisterLevel(Add add);
};

/// Runs every level's registration, in the order the files were linked.
void RegisterLevelFamilies(ComponentRegistry& registry);

}  // namespace tw

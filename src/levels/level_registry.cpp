#include "levels/level_registry.h"

#include <vector>

namespace tw {

namespace {

// Filled while static objects are built, before main; a function-local list is there for the
// first of them whatever order the files are initialised in.
std::vector<RegisterLevel::Add>& Registrations() {
  static std::vector<RegisterLevel::Add> all;
  return all;
}

}  // namespace

RegisterLevel::RegisterLevel(Add add) { Registrations().push_back(add); }

void RegisterLevelFamilies(ComponentRegistry& registry) {
  for (RegisterLevel::Add add : Registrations()) add(registry);
}

}  // namespace tw

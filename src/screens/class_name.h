#pragma once
// The class name of a type as the screen and popup registries key it: "ScreenGame" for
// tw::ScreenGame. Deriving it from the type itself means no screen can be filed under a
// name that is not its own.
#include <string>
#include <typeinfo>

namespace tw {

/// The demangled name without the game's namespace and without anonymous namespaces.
std::string ClassNameOf(const std::type_info& type);

/// T's class name, worked out once.
template <class T>
const std::string& ClassNameOf() {
  static const std::string name = ClassNameOf(typeid(T));
  return name;
}

}  // namespace tw

/*
 * Turns a type's mangled name into the plain class name used as a registry key.
 */
#include "screens/class_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace tw {

namespace {
void EraseAll(std::string& s, std::string_view what) {
  // The search resumes where text was cut; `what` must not be empty, or it never ends.
  for (auto at = s.find(what); at != std::string::npos; at = s.find(what, at)) s.erase(at, what.size());
}
}  // namespace

std::string ClassNameOf(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates with malloc, hence std::free.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  EraseAll(name, "(anonymous namespace)::");
  if (name.starts_with("tw::")) name.erase(0, 4);
  return name;
}

}  // namespace tw

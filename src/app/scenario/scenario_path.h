#pragma once
// Paths that name live objects in a scenario: `Type`, `Type#2`, `.field`, `[i]`, `/Root/Child`.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/field_value.h"

namespace tw {
class ComponentRegistry;
class Engine;
}  // namespace tw

namespace tw::app {

/// A path that cannot be parsed, or resolves to nothing.
class PathError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A parsed path. `Type` is the first live component of that registered type (inactive
/// objects included; `Type#2` the second); `/Name/Child` an object by names from a root of
/// the active scene, then of the persistent one. Then, any number of times: `.field` a
/// registered readable field of a component (also `.gameObject` and `.transform`), or
/// `.Type` the component of that type on an object; `[i]` the i-th element of a list.
class ScenarioPath {
 public:
  /// Throws PathError naming what is wrong.
  static ScenarioPath Parse(std::string_view text);
  const std::string& text() const { return text_; }

  /// The object, component or value the path names now. Throws PathError when any part
  /// of it resolves to nothing (no such component, an empty reference, an index past the end).
  FieldValue Resolve(Engine& engine, const ComponentRegistry& registry) const;

 private:
  struct Part {
    enum class Kind { Member, Index } kind;
    std::string name;
    std::size_t index = 0;
  };
  std::string text_;
  std::string rootType_;    // a component type, or empty for an object path
  int ordinal_ = 1;         // Type#n
  std::string objectPath_;  // "/Root/Child"
  std::vector<Part> parts_;
};

}  // namespace tw::app

#pragma once
// A parsed content file (template or scene): every check is done, so building an
// instance only creates objects and sets values.
#include <string>
#include <vector>

#include "platform/content/component_registry.h"
#include "platform/math/vec.h"

namespace tw {

class Engine;
class GameObject;
class ComponentEntry;

namespace detail {
class DocumentParser;
}

struct TemplateObject {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  /// No "layer" was written: the object takes its parent's, also where it is placed.
  bool inheritsLayer = true;
  bool active = true;
  bool rect = false;
  int parent = -1;  // index into the file's objects; -1 for a root
  Vec3 position{};
  Vec3 rotation{};  // Euler degrees
  Vec3 scale{1, 1, 1};
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};
};

/// One field value as a file sets it. References count objects and components from the
/// bases: 0 for the file's own fields, the start of the placed copy for a field that came
/// with a placed template.
struct TemplateField {
  const FieldDef* def = nullptr;
  FieldApplier apply;
  int objectBase = 0;
  int componentBase = 0;
};

struct TemplateComponent {
  const ComponentEntry* type = nullptr;
  int object = -1;
  bool enabled = true;
  std::vector<TemplateField> fields;
};

/// Lifetime: shared by the library that parsed it and every handle to it.
class Template {
 public:
  const std::string& path() const { return path_; }
  /// Parents come before their children.
  const std::vector<TemplateObject>& objects() const { return objects_; }
  const std::vector<TemplateComponent>& components() const { return components_; }
  int rootCount() const { return rootCount_; }
  /// Every content file this template was built from: its own first, then each template
  /// placed in it, recursively, once each. Templates that fields merely name (a popup a
  /// button opens) are templates of their own and not listed; watch their sources() too.
  const std::vector<std::string>& sources() const { return sources_; }

  /// Builds every root of the file below `parent` (or at the active scene's root) in one
  /// engine batch, so each Awake sees the whole tree wired up. Returns the first root.
  GameObject* Instantiate(Engine& engine, GameObject* parent = nullptr) const;

 private:
  friend class detail::DocumentParser;
  std::string path_;
  std::vector<TemplateObject> objects_;
  std::vector<TemplateComponent> components_;
  std::vector<std::string> sources_;
  int rootCount_ = 0;
};

}  // namespace tw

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

struct TemplateComponent {
  const ComponentEntry* type = nullptr;
  int object = -1;
  bool enabled = true;
  std::vector<FieldApplier> fields;
};

/// Lifetime: shared by the library that parsed it and every handle to it.
class Template {
 public:
  const std::string& path() const { return path_; }
  /// Parents come before their children.
  const std::vector<TemplateObject>& objects() const { return objects_; }
  const std::vector<TemplateComponent>& components() const { return components_; }
  int rootCount() const { return rootCount_; }

  /// Builds every root of the file below `parent` (or at the active scene's root) in one
  /// engine batch, so each Awake sees the whole tree wired up. Returns the first root.
  GameObject* Instantiate(Engine& engine, GameObject* parent = nullptr) const;

 private:
  friend class detail::DocumentParser;
  std::string path_;
  std::vector<TemplateObject> objects_;
  std::vector<TemplateComponent> components_;
  int rootCount_ = 0;
};

}  // namespace tw

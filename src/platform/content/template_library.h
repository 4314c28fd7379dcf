#pragma once
// Parses content files once and hands out the parsed templates and scenes.
//
// A template file is one object; a scene file is {"objects": [object, ...]}. Comments
// (// and /* */) are allowed. An object:
//
//   {
//     "name": "BtnNext",                 required; no '/'
//     "tag": "Player", "layer": 5, "active": false,
//     "transform": {"position": [x, y, z?], "rotation": degreesZ | [x, y, z], "scale": s | [x, y, z?]},
//     or "rectTransform": {"anchorMin": [x, y], "anchorMax", "pivot", "anchoredPosition",
//                          "sizeDelta", "rotation", "scale"},
//     "components": [{"type": "Button", "enabled": false, <field>: <value>, ...}],
//     "children": [object, ...]
//   }
//
// References name objects of the same file by path from a root, root name first:
// {"ref": "Level3/Canvas/BtnNext"}, with "component": "Button" to pick a component type
// (else the first that fits the field). Templates and assets are content paths:
// "templates/star.json", "sprites/star.svg". See field_traits.h for the value kinds.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/template_handle.h"

namespace tw {

class ComponentRegistry;
class Engine;
class Template;

/// Lifetime: one per engine (Of) or per check run; templates outlive it through handles.
class TemplateLibrary {
 public:
  explicit TemplateLibrary(std::filesystem::path root);
  TemplateLibrary(std::filesystem::path root, const ComponentRegistry& registry);
  ~TemplateLibrary();
  TemplateLibrary(const TemplateLibrary&) = delete;
  TemplateLibrary& operator=(const TemplateLibrary&) = delete;

  /// The engine's library over ContentRoot() and the default registry, made on first use.
  static TemplateLibrary& Of(Engine& engine);

  /// A template file (exactly one root object), parsed on the first call only.
  /// Throws ContentError.
  TemplateHandle Load(std::string_view contentPath);
  /// A scene file (any number of root objects).
  TemplateHandle LoadScene(std::string_view contentPath);

  const std::filesystem::path& root() const { return root_; }
  const ComponentRegistry& registry() const { return registry_; }
  std::size_t cachedCount() const;

 private:
  TemplateHandle LoadFile(std::string_view contentPath);

  // Every template of this library, kept alive as one while the library or any handle to
  // any of them lives: templates refer to each other (in cycles, too) without owning.
  struct Store;
  std::filesystem::path root_;
  const ComponentRegistry& registry_;
  std::shared_ptr<Store> store_;
  // Files parsed during the outermost Load: dropped together if any of them fails, so no
  // cached template keeps a handle to a file that never finished.
  std::vector<std::string> parsedThisLoad_;
  int depth_ = 0;
};

}  // namespace tw

#pragma once
// Parses content files once and hands out the parsed templates and scenes.
//
// A template file is one object; a scene file is {"objects": [object, ...]}. Comments
// (// and /* */) are allowed. An object:
//
//   {
//     "name": "BtnNext",                 required; no '/', not "." or ".."
//     "tag": "Player", "layer": 5, "active": false,
//     "transform": {"position": [x, y, z?], "rotation": degreesZ | [x, y, z], "scale": s | [x, y, z?]},
//     or "rectTransform": {"anchorMin": [x, y], "anchorMax", "pivot", "anchoredPosition",
//                          "sizeDelta", "rotation", "scale"},
//     "components": [{"type": "Button", "enabled": false, <field>: <value>, ...}],
//     "children": [object, ...]
//   }
//
// An object without "layer" has its parent's (a root without one has layer 0).
//
// Placing a template: an object written {"template": "templates/parts/wrong_mark.json", ...}
// is that template's tree, built here (a scene file cannot be placed). The keys beside
// "template" change it, and only what they name:
//   - "name", "tag", "layer", "active" replace the placed root's; without "name" it keeps
//     the template's;
//   - each key of "transform" or "rectTransform" replaces that one value (the kind must be
//     the placed root's);
//   - a component whose type the object already has sets its fields (and "enabled") on
//     the first component of that type, the others keep the template's values; a type it
//     does not have is added after its components;
//   - a child whose "name" matches a child of the placed object merges into it by these
//     same rules, so deeper children merge too; any other child, and any child with a
//     "template" of its own, is added after the placed children.
// Placed templates may place others; a file that places itself, directly or through
// others, is an error. Errors inside a placed template name its own file and object,
// then where it was placed.
//
// References: {"ref": path} names an object of the same file, with "component": "Button"
// to pick a component type (else the first that fits the field). A path starting with a
// name starts at a root, root name first ("Level3/Canvas/BtnNext"); one starting with "."
// or ".." counts from the object holding the component: "." is that object, "./Wrong" its
// child, ".." its parent, "../Bowl" a sibling, "../../Hud/Score" and so on. References in
// a placed template were resolved in that template's own tree, so it works under any name;
// those written in overrides resolve in the placing file, like the rest of it.
//
// Templates and assets are content paths: "templates/star.json", "sprites/star.svg". See
// field_traits.h for the value kinds.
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
struct ContentPlacement;

namespace detail {
class DocumentParser;
}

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

  /// A template file (exactly one root object), parsed on the first call only, with the
  /// templates it places. Throws ContentError.
  TemplateHandle Load(std::string_view contentPath);
  /// A scene file (any number of root objects).
  TemplateHandle LoadScene(std::string_view contentPath);

  const std::filesystem::path& root() const { return root_; }
  const ComponentRegistry& registry() const { return registry_; }
  std::size_t cachedCount() const;

 private:
  friend class detail::DocumentParser;
  TemplateHandle LoadFile(std::string_view contentPath);
  /// A template placed in another file at `placement`, which any error inside it notes.
  /// A file still being parsed up the stack is refused: it would place itself.
  TemplateHandle LoadPlaced(std::string_view contentPath, const ContentPlacement& placement);

  // Every template of this library, kept alive as one while the library or any handle to
  // any of them lives: templates refer to each other (in cycles, too) without owning.
  struct Store;
  std::filesystem::path root_;
  const ComponentRegistry& registry_;
  std::shared_ptr<Store> store_;
  // Files parsed during the outermost Load: dropped together if any of them fails, so no
  // cached template keeps a handle to a file that never finished.
  std::vector<std::string> parsedThisLoad_;
  // The files being parsed right now, outermost first.
  std::vector<std::string> parsing_;
};

}  // namespace tw

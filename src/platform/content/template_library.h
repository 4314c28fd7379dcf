#pragma once
// Parses content files once and hands out the parsed templates and scenes.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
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
  std::size_t cachedCount() const { return cache_.size(); }

 private:
  TemplateHandle LoadFile(std::string_view contentPath);

  std::filesystem::path root_;
  const ComponentRegistry& registry_;
  std::unordered_map<std::string, std::shared_ptr<Template>> cache_;
  // Files parsed during the outermost Load: dropped together if any of them fails, so no
  // cached template keeps a handle to a file that never finished.
  std::vector<std::string> parsedThisLoad_;
  int depth_ = 0;
};

}  // namespace tw

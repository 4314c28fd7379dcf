#pragma once
// Internal to the content loader: turns one parsed JSON file into a Template.
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/content_error.h"
#include "platform/content/content_value.h"
#include "platform/content/template.h"

namespace tw {

class TemplateLibrary;

namespace detail {

/// Lifetime: one file's parse. Two passes: the object tree first, so that component
/// fields can then refer to any object of the file, before or after their own.
class DocumentParser {
 public:
  DocumentParser(TemplateLibrary& library, std::string file, Template& out);
  void Parse(const ContentValue& root);

  // For FieldContext.
  ContentLocation Where(int object, const std::string& component, const std::string& field) const;
  /// The object a path names, or -1 when none does; sets `ambiguity` when a step of the
  /// path matches two siblings.
  int FindObject(std::string_view path, std::string& ambiguity) const;
  const std::string& objectPath(int object) const { return paths_[object]; }
  const TemplateObject& object(int object) const { return out_.objects_[object]; }
  const std::vector<int>& componentsOf(int object) const { return componentsOf_[object]; }
  const TemplateComponent& component(int index) const { return out_.components_[index]; }
  TemplateLibrary& library() const { return library_; }
  const std::string& file() const { return file_; }

 private:
  void ParseObject(const ContentValue& v, int parent, const std::string& placeholderPath);
  void ParseTransform(const ContentValue& v, int object, bool rect);
  void ParseComponentList(const ContentValue& v, int object);
  void ParseFields(int component);
  [[noreturn]] void Fail(int object, const std::string& field, const std::string& reason) const;

  TemplateLibrary& library_;
  std::string file_;
  Template& out_;
  std::vector<std::string> paths_;
  std::vector<std::vector<int>> children_;
  std::vector<int> roots_;
  std::vector<std::vector<int>> componentsOf_;
  std::vector<ContentValue> componentJson_;
};

}  // namespace detail
}  // namespace tw

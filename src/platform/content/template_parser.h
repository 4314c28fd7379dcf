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

/// Lifetime: one file's parse. Two passes: the object tree first (with every placed
/// template copied in and its overrides applied), so that component fields can then refer
/// to any object of the file, before or after their own.
class DocumentParser {
 public:
  DocumentParser(TemplateLibrary& library, std::string file, Template& out);
  void Parse(const ContentValue& root);

  // For FieldContext.
  ContentLocation Where(int object, const std::string& component, const std::string& field) const;
  /// The object a path names, or -1 when none does, with `problem` saying why when it is
  /// more than a missing name. A path starting with "." or ".." counts from `from`.
  int FindObject(std::string_view path, int from, std::string& problem) const;
  const std::string& objectPath(int object) const { return paths_[object]; }
  const TemplateObject& object(int object) const { return out_.objects_[object]; }
  const std::vector<int>& componentsOf(int object) const { return componentsOf_[object]; }
  const TemplateComponent& component(int index) const { return out_.components_[index]; }
  TemplateLibrary& library() const { return library_; }
  const std::string& file() const { return file_; }

 private:
  // Component fields waiting for the second pass; `merge` for an override of fields a
  // placed component already has.
  struct PendingFields {
    int component;
    ContentValue json;
    bool merge;
  };
  enum class Keys { Fresh, Placed, Merged };

  void ParseObject(const ContentValue& v, int parent, const std::string& placeholderPath);
  int NewObject(int parent, std::string path);
  std::string ParseName(const ContentValue& v, int object, bool required) const;
  void Place(const ContentValue& v, int object);
  void ApplyKeys(const ContentValue& v, int object, Keys keys);
  void ParseTransform(const ContentValue& v, int object, bool rect);
  void ParseComponentList(const ContentValue& v, int object, bool merge);
  void ParseChildOverrides(const ContentValue& v, int object);
  void ParseFields(const PendingFields& pending);
  [[noreturn]] void Fail(int object, const std::string& field, const std::string& reason) const;

  TemplateLibrary& library_;
  std::string file_;
  Template& out_;
  std::vector<std::string> paths_;
  std::vector<std::vector<int>> children_;
  std::vector<int> roots_;
  std::vector<std::vector<int>> componentsOf_;
  std::vector<PendingFields> pending_;
};

}  // namespace detail
}  // namespace tw

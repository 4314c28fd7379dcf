#pragma once
// Component types known to the content loader: name, factory and fields of each.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/content/content_path.h"
#include "platform/content/content_value.h"
#include "platform/content/field_value.h"
#include "platform/core/component.h"

namespace tw {

class GameObject;
class TemplateHandle;
class TemplateLibrary;

namespace detail {
class DocumentParser;
}

/// The objects and components of one instance, by their index in the parsed file; for a
/// field that came from a placed template, by index in that template (the view starts
/// where its objects and components start).
struct InstanceLinks {
  GameObject* const* objects = nullptr;
  Component* const* components = nullptr;
};

/// A reference parsed from a file: an object index and a component index, where
/// component -1 stands for the object's transform. object -1 is the empty reference.
struct RefTarget {
  int object = -1;
  int component = -1;
};

/// What a component reference field accepts: `accepts` tells whether a component is of
/// the field's type; `type` finds the registered name for messages.
struct ComponentCheck {
  std::type_index type;
  bool (*accepts)(const Component&);
};

/// The place a field parser works at: checks values, resolves references and reports
/// errors that name the file, object, component and field.
/// Lifetime: lives only while its file is being parsed.
class FieldContext {
 public:
  [[noreturn]] void Fail(const std::string& reason) const;
  /// Fails with "wrong type: expected ..., got ..." unless `ok`.
  void Expect(bool ok, const ContentValue& value, const char* expected) const;
  /// The context of one list element: "targets[2]"; elements are always required.
  FieldContext Element(std::size_t index) const;
  /// The context of one member of an object value: "sprite.pixelsPerUnit".
  FieldContext Member(std::string_view key) const;
  /// Required fields refuse null; optional references may be null (empty).
  bool required() const { return required_; }

  /// {"ref": "Root/Panel/Button"} or {"ref": "../Button"}: an object of the same file, by
  /// path from a root or from the object this context belongs to.
  RefTarget ResolveObjectRef(const ContentValue& value) const;
  /// {"ref": "Root/Panel/Button", "component": "Button"}: a component of the same file.
  /// Without "component", the first component of the object that fits the field.
  RefTarget ResolveComponentRef(const ContentValue& value, const ComponentCheck& check) const;
  /// "sprites/ui/next.svg": a content path to an existing file.
  AssetPath ResolveAsset(const ContentValue& value) const;
  /// "templates/star.json": another template, loaded (once) through the same library.
  TemplateHandle LoadTemplate(const ContentValue& value) const;
  TemplateLibrary& library() const;

 private:
  friend class detail::DocumentParser;
  // The object index a reference names (-1 for an allowed null); `path` gets its path.
  int RefObject(const ContentValue& value, bool allowComponent, std::string& path) const;
  FieldContext(detail::DocumentParser* parser, int object, std::string component, std::string field,
               bool required)
      : parser_(parser), object_(object), component_(std::move(component)), field_(std::move(field)),
        required_(required) {}
  detail::DocumentParser* parser_;
  int object_;
  std::string component_;
  std::string field_;
  bool required_;
};

/// Sets one parsed field value on a new instance's component.
using FieldApplier = std::function<void(Component&, const InstanceLinks&)>;

struct FieldDef {
  std::string name;
  bool required = false;
  /// Checks the value (throwing ContentError) and returns how to set it on an instance.
  std::function<FieldApplier(const ContentValue&, const FieldContext&)> parse;
  /// Reads the field from a live component; empty when it cannot be read back (a field
  /// set through a function has nothing to read unless a getter is registered for it).
  std::function<FieldValue(const Component&)> read;
};

/// A value code outside the component may read by name: a field's getter or a computed one.
using FieldReaderFn = std::function<FieldValue(const Component&)>;

/// Lifetime: owned by its registry; the pointer stays valid while the registry lives.
class ComponentEntry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  ComponentEntry(std::string name, std::type_index type, Factory factory, bool builtin);
  ~ComponentEntry();

  const std::string& name() const { return name_; }
  std::type_index type() const { return type_; }
  /// Transforms come with every object and are not listed among its components.
  bool builtin() const { return builtin_; }
  std::unique_ptr<Component> Create() const { return factory_(); }
  const std::vector<FieldDef>& fields() const { return fields_; }
  const FieldDef* FindField(std::string_view name) const;
  /// Throws std::logic_error for a name used twice or a reserved one ("type", "enabled").
  void AddField(FieldDef def);
  void ClearFields() {
    fields_.clear();
    computed_.clear();
  }
  /// Whether this type passes the check (is the field's type or derives from it).
  bool Fits(const ComponentCheck& check) const;

  /// Gives the named field its getter, or adds a value that can be read but not set in
  /// content. Throws std::logic_error for a name read twice.
  void AddReader(std::string name, FieldReaderFn read);
  /// The getter of a field or computed value; null when the name has none.
  const FieldReaderFn* FindReader(std::string_view name) const;
  /// Whether `c` is of this type or derives from it.
  bool IsInstance(const Component& c) const;
  void SetInstanceCheck(bool (*isInstance)(const Component&)) { isInstance_ = isInstance; }

 private:
  std::string name_;
  std::type_index type_;
  Factory factory_;
  bool builtin_;
  std::vector<FieldDef> fields_;
  std::vector<std::pair<std::string, FieldReaderFn>> computed_;
  bool (*isInstance_)(const Component&) = nullptr;
  // One instance, never attached, to test the C++ type against a field's type.
  mutable std::unique_ptr<Component> prototype_;
};

/// The component types that content files may name.
/// Lifetime: the default registry lives for the process; tests make their own.
class ComponentRegistry {
 public:
  ComponentRegistry();  // knows Transform and RectTransform
  ~ComponentRegistry();
  ComponentRegistry(const ComponentRegistry&) = delete;
  ComponentRegistry& operator=(const ComponentRegistry&) = delete;

  /// The registry the game registers its types in and loads its content with.
  static ComponentRegistry& Default();

  /// Registering the same C++ type under the same name again starts its field list
  /// afresh (so registration may run twice); another type under a taken name, or one
  /// type under two names, throws std::logic_error.
  ComponentEntry& Register(std::string name, std::type_index type, ComponentEntry::Factory factory);
  const ComponentEntry* Find(std::string_view name) const;
  const ComponentEntry* Find(std::type_index type) const;
  /// The getter named `name` for this component: of its own type's entry, else of a
  /// registered type it derives from. Null when there is none.
  const FieldReaderFn* FindReader(const Component& component, std::string_view name) const;
  const ComponentEntry& transformEntry() const { return *entries_[0]; }
  const ComponentEntry& rectTransformEntry() const { return *entries_[1]; }

 private:
  std::vector<std::unique_ptr<ComponentEntry>> entries_;
  std::unordered_map<std::string, ComponentEntry*> byName_;
  std::unordered_map<std::type_index, ComponentEntry*> byType_;
};

}  // namespace tw

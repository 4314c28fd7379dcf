/*
 * Keeps the component types content may name, each with a factory, settable fields and readers.
 * The registry owns the entries and indexes them by name and by C++ type; Register keeps both
 * indexes one to one. Reading a value starts at the component's own entry and falls back to other
 * entries that accept it as an instance.
 */
#include "platform/content/component_registry.h"

#include <stdexcept>

#include "platform/core/component.h"
#include "platform/core/component_cast.h"
#include "platform/core/transform.h"

namespace tw {

ComponentEntry::ComponentEntry(std::string name, std::type_index type, Factory factory, bool builtin)
    : name_(std::move(name)), type_(type), factory_(std::move(factory)), builtin_(builtin) {}

ComponentEntry::~ComponentEntry() = default;

// The pointer leads into the field list, so adding or clearing fields can invalidate it.
const FieldDef* ComponentEntry::FindField(std::string_view name) const {
  for (const auto& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

void ComponentEntry::AddField(FieldDef def) {
  if (def.name.empty() || def.name == "type" || def.name == "enabled")
    throw std::logic_error("component " + name_ + ": the field name '" + def.name + "' is reserved");
  if (FindField(def.name))
    throw std::logic_error("component " + name_ + ": the field '" + def.name + "' is registered twice");
  fields_.push_back(std::move(def));
}

void ComponentEntry::AddReader(std::string name, FieldReaderFn read) {
  if (FindReader(name))
    throw std::logic_error("component " + name_ + ": '" + name + "' can already be read");
  // A field set through a function has no reader yet and gets this one; a name that matches no
  // field becomes a computed value.
  for (auto& f : fields_)
    if (f.name == name) {
      f.read = std::move(read);
      return;
    }
  computed_.emplace_back(std::move(name), std::move(read));
}

const FieldReaderFn* ComponentEntry::FindReader(std::string_view name) const {
  for (const auto& f : fields_)
    if (f.name == name && f.read) return &f.read;
  for (const auto& [n, read] : computed_)
    if (n == name) return &read;
  return nullptr;
}

bool ComponentEntry::IsInstance(const Component& c) const {
  // Without a check installed, only the exact type matches, not types derived from it.
  if (isInstance_) return isInstance_(c);
  return std::type_index(typeid(c)) == type_;
}

bool ComponentEntry::Fits(const ComponentCheck& check) const {
  if (type_ == check.type) return true;
  // The prototype is built only when the exact type differs, then kept for later checks. A factory
  // that returns null makes the answer false, and the next call tries again.
  if (!prototype_) prototype_ = factory_();
  return prototype_ && check.accepts(*prototype_);
}

ComponentRegistry::ComponentRegistry() {
  // The order is fixed: transformEntry() and rectTransformEntry() return entries 0 and 1, and
  // Register marks the first two as builtin.
  Register("Transform", typeid(Transform), [] { return std::make_unique<Transform>(); });
  Register("RectTransform", typeid(RectTransform), [] { return std::make_unique<RectTransform>(); });
  entries_[0]->SetInstanceCheck([](const Component& c) { return ComponentCast<Transform>(&c) != nullptr; });
}

ComponentRegistry::~ComponentRegistry() = default;

ComponentRegistry& ComponentRegistry::Default() {
  static ComponentRegistry registry;
  return registry;
}

ComponentEntry& ComponentRegistry::Register(std::string name, std::type_index type,
                                            ComponentEntry::Factory factory) {
  auto byName = byName_.find(name);
  auto byType = byType_.find(type);
  if (byName != byName_.end() && byName->second->type() == type) {
    // The same entry is reused, so pointers to it stay valid. It keeps its first factory; the one
    // passed now is dropped.
    byName->second->ClearFields();
    return *byName->second;
  }
  if (byName != byName_.end())
    throw std::logic_error("component type name '" + name + "' is taken by another type");
  if (byType != byType_.end())
    throw std::logic_error("component type '" + name + "' is already registered as '" +
                           byType->second->name() + "'");
  const bool builtin = entries_.size() < 2;  // the two transforms, from the constructor
  // The name is copied here because the index takes it by move below. Entries sit behind
  // unique_ptr, so the raw pointers in both indexes survive growth of the vector.
  entries_.push_back(std::make_unique<ComponentEntry>(name, type, std::move(factory), builtin));
  ComponentEntry* entry = entries_.back().get();
  byName_.emplace(std::move(name), entry);
  byType_.emplace(type, entry);
  return *entry;
}

const ComponentEntry* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const ComponentEntry* ComponentRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const FieldReaderFn* ComponentRegistry::FindReader(const Component& component, std::string_view name) const {
  if (const ComponentEntry* own = Find(std::type_index(typeid(component))))
    if (const FieldReaderFn* read = own->FindReader(name)) return read;
  // Goes in registration order, so if several matching types have a reader of this name, the
  // earliest registered wins. The component's own entry may come up again, which changes nothing,
  // as it had no such reader.
  for (const auto& entry : entries_)
    if (entry->IsInstance(component))
      if (const FieldReaderFn* read = entry->FindReader(name)) return read;
  return nullptr;
}

}  // namespace tw

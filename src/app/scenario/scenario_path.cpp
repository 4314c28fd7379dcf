/*
 * Parses the text of a path once and walks it through the live game whenever it is resolved. Parse
 * splits the text into a root, which is either a slash path or a component type with a count, and
 * a list of member and index parts; it does not ask whether any of them exist. Resolve finds the
 * root in the engine and applies the parts from left to right, each to the value the last one
 * gave. Both report faults as a PathError that quotes the whole path.
 */
#include "app/scenario/scenario_path.h"

#include <cctype>
#include <charconv>

#include "platform/content/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace tw::app {

namespace {

// The cast is needed because isalnum is undefined for a negative char, which a byte of UTF-8 text
// can be.
bool IdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string Describe(const FieldValue& v) {
  if (auto* o = v.get<GameObject*>(); o && *o) return "object '" + (*o)->Path() + "'";
  if (auto* c = v.get<Component*>(); c && *c) {
    const auto type = (*c)->TypeName();
    return (type.empty() ? std::string("a component") : std::string(type)) + " on '" +
           (*c)->gameObject()->Path() + "'";
  }
  if (v.get<FieldList>()) return "a list";
  return "a value";
}

// Objects and components must be both non-null and not destroyed. Other values only have to be
// non-empty, so a 0 or false read from a field passes.
bool Live(const FieldValue& v) {
  if (v.empty()) return false;
  if (auto* o = v.get<GameObject*>()) return *o && !(*o)->isDestroyed();
  if (auto* c = v.get<Component*>()) return *c && !(*c)->isDestroyed();
  return true;
}

}  // namespace

// As an example, "Board#2.cells[3]" gives the root type Board, the count 2, a member part "cells"
// and an index part 3. "/Menu/Play Button.Button" gives the object path "/Menu/Play Button" and a
// member part "Button".
ScenarioPath ScenarioPath::Parse(std::string_view text) {
  ScenarioPath p;
  p.text_ = std::string(text);
  auto fail = [&](const std::string& why) -> PathError {
    return PathError("path \"" + p.text_ + "\": " + why);
  };
  std::size_t i = 0;
  if (text.empty()) throw fail("empty");
  if (text[0] == '/') {
    // Object names may hold spaces; they end where a member or an index starts.
    while (i < text.size() && text[i] != '.' && text[i] != '[') ++i;
    p.objectPath_ = std::string(text.substr(0, i));
    if (p.objectPath_.size() < 2 || p.objectPath_.find("//") != std::string::npos ||
        p.objectPath_.back() == '/')
      throw fail("an object path needs names between its slashes");
  } else {
    while (i < text.size() && IdentChar(text[i])) ++i;
    p.rootType_ = std::string(text.substr(0, i));
    if (p.rootType_.empty()) throw fail("expected a component type name or a path from '/'");
    if (i < text.size() && text[i] == '#') {
      const std::size_t start = ++i;
      while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
      // Only digits get this far, so a sign ends up as an empty number. A count too large for an
      // int sets ec, and #0 is refused because counting starts at 1.
      auto [end, ec] = std::from_chars(text.data() + start, text.data() + i, p.ordinal_);
      if (ec != std::errc{} || start == i || p.ordinal_ < 1)
        throw fail("'#' needs a count from 1, as in " + p.rootType_ + "#2");
    }
  }
  while (i < text.size()) {
    if (text[i] == '.') {
      const std::size_t start = ++i;
      while (i < text.size() && IdentChar(text[i])) ++i;
      if (start == i) throw fail("'.' needs a field name");
      p.parts_.push_back({Part::Kind::Member, std::string(text.substr(start, i - start))});
    } else if (text[i] == '[') {
      const std::size_t start = ++i;
      while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
      std::size_t index = 0;
      auto [end, ec] = std::from_chars(text.data() + start, text.data() + i, index);
      // The length test stands before the look at text[i], so an unclosed "[3" fails here without
      // reading past the end.
      if (ec != std::errc{} || start == i || i >= text.size() || text[i] != ']')
        throw fail("'[' needs an index and ']'");
      ++i;
      p.parts_.push_back({Part::Kind::Index, {}, index});
    } else {
      throw fail(std::string("unexpected '") + text[i] + "'");
    }
  }
  return p;
}

// Nothing is remembered between calls, so the same path can name another object later. The result
// may hold a bare pointer, so use it before the game runs on.
FieldValue ScenarioPath::Resolve(Engine& engine, const ComponentRegistry& registry) const {
  auto fail = [&](const std::string& why) -> PathError {
    return PathError("path \"" + text_ + "\": " + why);
  };
  FieldValue at;
  if (!rootType_.empty()) {
    const ComponentEntry* entry = registry.Find(rootType_);
    if (!entry) throw fail("no component type '" + rootType_ + "' is registered");
    int seen = 0;
    // The count goes up last in the condition, so destroyed components and those of other types
    // are passed over. If the search fails, seen tells the message how many there were.
    for (Component* c : engine.allComponents())
      if (!c->isDestroyed() && entry->IsInstance(*c) && ++seen == ordinal_) {
        at = FieldValue{c};
        break;
      }
    if (at.empty())
      throw fail(seen == 0 ? "no live " + rootType_
                           : "only " + std::to_string(seen) + " live " + rootType_);
  } else {
    GameObject* o = engine.Find(objectPath_);
    if (!o || o->isDestroyed()) throw fail("no object at '" + objectPath_ + "'");
    at = FieldValue{o};
  }

  for (const Part& part : parts_) {
    if (part.kind == Part::Kind::Index) {
      const FieldList* list = at.get<FieldList>();
      if (!list) throw fail("[" + std::to_string(part.index) + "] on " + Describe(at) + ", not a list");
      if (part.index >= list->size())
        throw fail("index " + std::to_string(part.index) + " past the end of a list of " +
                   std::to_string(list->size()));
      // The list lives inside at, so the element is copied out first; assigning it directly would
      // destroy the list while it is being read.
      FieldValue next = (*list)[part.index];
      at = std::move(next);
    } else if (auto* object = at.get<GameObject*>()) {
      // After an object a member name is a component type; after a component it is a field. Of
      // several matching components, the first live one is taken.
      const ComponentEntry* entry = registry.Find(part.name);
      if (!entry) throw fail("no component type '" + part.name + "' is registered");
      Component* found = nullptr;
      for (const auto& c : (*object)->components())
        if (!c->isDestroyed() && entry->IsInstance(*c)) {
          found = c.get();
          break;
        }
      if (!found) throw fail("no " + part.name + " on " + Describe(at));
      at = FieldValue{found};
    } else if (auto* component = at.get<Component*>()) {
      Component* c = *component;
      // These two names are settled before the registry is asked, so a registered field called
      // gameObject or transform would never be reached.
      if (part.name == "gameObject") {
        at = FieldValue{c->gameObject()};
      } else if (part.name == "transform") {
        at = FieldValue{static_cast<Component*>(c->transform())};
      } else {
        const FieldReaderFn* read = registry.FindReader(*c, part.name);
        if (!read) throw fail(Describe(at) + " has no readable field '" + part.name + "'");
        at = (*read)(*c);
      }
    } else {
      throw fail("." + part.name + " on " + Describe(at));
    }
    // This also runs after the last part, so a path that ends in an empty reference is an error
    // and does not resolve to null.
    if (!Live(at)) {
      const std::string name = part.kind == Part::Kind::Index ? "[" + std::to_string(part.index) + "]"
                                                              : "." + part.name;
      throw fail(name + " is empty");
    }
  }
  return at;
}

}  // namespace tw::app

#pragma once
// The kinds of value a component field can take in content, and how each is read.
// FieldTraits<V>::Parse checks a value when a file loads and returns what to keep;
// Resolve turns the kept value into V for one instance (references find its objects).
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/content/component_registry.h"
#include "platform/content/template_handle.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace tw {

class Component;
class GameObject;

/// The names an enum type is written with in content. Set once, before any load.
template <class E>
struct EnumNames {
  static_assert(std::is_enum_v<E>);
  static std::vector<std::string>& names() { static std::vector<std::string> n; return n; }
  static std::vector<E>& values() { static std::vector<E> v; return v; }
};

template <class E>
void DefineEnumNames(std::initializer_list<std::pair<std::string_view, E>> table) {
  EnumNames<E>::names().clear();
  EnumNames<E>::values().clear();
  for (auto& [name, value] : table) {
    EnumNames<E>::names().emplace_back(name);
    EnumNames<E>::values().push_back(value);
  }
}

/// The content name of an enum value, or empty when it has none.
template <class E>
std::string_view EnumName(E value) {
  const auto& values = EnumNames<E>::values();
  for (std::size_t i = 0; i < values.size(); ++i)
    if (values[i] == value) return EnumNames<E>::names()[i];
  return {};
}

namespace detail {
// Shared readers, out of line so the header stays light.
int ParseInt(const ContentValue& v, const FieldContext& ctx);
float ParseFloat(const ContentValue& v, const FieldContext& ctx);
bool ParseBool(const ContentValue& v, const FieldContext& ctx);
std::string ParseString(const ContentValue& v, const FieldContext& ctx);
Vec2 ParseVec2(const ContentValue& v, const FieldContext& ctx);
/// [x, y] or [x, y, z]; a missing z takes `defaultZ`.
Vec3 ParseVec3(const ContentValue& v, const FieldContext& ctx, float defaultZ = 0);
Color ParseColor(const ContentValue& v, const FieldContext& ctx);
std::size_t ParseEnumIndex(const ContentValue& v, const FieldContext& ctx,
                           const std::vector<std::string>& names);
/// Fails unless `v` is a list; null elements are refused.
void ExpectList(const ContentValue& v, const FieldContext& ctx);
/// Fails unless `v` is an object whose keys are all among `keys`.
void ExpectMembers(const ContentValue& v, const FieldContext& ctx, std::initializer_list<std::string_view> keys);
Component* LinkedComponent(const RefTarget& target, const InstanceLinks& links);
Ref<GameObject> LinkedObject(const RefTarget& target, const InstanceLinks& links);
}  // namespace detail

/// Reads one member of an object value into `out` when present, with errors naming
/// "field.member"; true if it was there. See ExpectMembers.
template <class T>
bool ReadMember(const ContentValue& object, const FieldContext& ctx, std::string_view key, T& out);

/// A value that needs no instance to resolve: kept as it was parsed.
template <class T>
struct PlainField {
  using Stored = T;
  static constexpr bool kIsReference = false;
  static const T& Resolve(const T& v, const InstanceLinks&) { return v; }
};

template <class T, class Enable = void>
struct FieldTraits;  // no specialisation: this type cannot be a content field

template <> struct FieldTraits<int> : PlainField<int> {
  static int Parse(const ContentValue& v, const FieldContext& c) { return detail::ParseInt(v, c); }
};
template <> struct FieldTraits<float> : PlainField<float> {
  static float Parse(const ContentValue& v, const FieldContext& c) { return detail::ParseFloat(v, c); }
};
template <> struct FieldTraits<bool> : PlainField<bool> {
  static bool Parse(const ContentValue& v, const FieldContext& c) { return detail::ParseBool(v, c); }
};
template <> struct FieldTraits<std::string> : PlainField<std::string> {
  static std::string Parse(const ContentValue& v, const FieldContext& c) { return detail::ParseString(v, c); }
};
template <> struct FieldTraits<Vec2> : PlainField<Vec2> {
  static Vec2 Parse(const ContentValue& v, const FieldContext& c) { return detail::ParseVec2(v, c); }
};
template <> struct FieldTraits<Vec3> : PlainField<Vec3> {
  static Vec3 Parse(const ContentValue& v, const FieldContext& c) { return detail::ParseVec3(v, c); }
};
/// "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a] with components in 0..1.
template <> struct FieldTraits<Color> : PlainField<Color> {
  static Color Parse(const ContentValue& v, const FieldContext& c) { return detail::ParseColor(v, c); }
};

/// Enums are written by name; see DefineEnumNames.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> : PlainField<E> {
  static E Parse(const ContentValue& v, const FieldContext& c) {
    return EnumNames<E>::values()[detail::ParseEnumIndex(v, c, EnumNames<E>::names())];
  }
};

/// A content path to an existing file.
template <> struct FieldTraits<AssetPath> : PlainField<AssetPath> {
  static constexpr bool kIsReference = true;
  static AssetPath Parse(const ContentValue& v, const FieldContext& c) { return c.ResolveAsset(v); }
};

/// Another template by content path, loaded with this one. Kept weakly: the library
/// holds all its templates together, and templates may refer to each other in a cycle.
template <> struct FieldTraits<TemplateHandle> {
  using Stored = TemplateHandle::Weak;
  static constexpr bool kIsReference = true;
  static Stored Parse(const ContentValue& v, const FieldContext& c) { return c.LoadTemplate(v).weak(); }
  static TemplateHandle Resolve(const Stored& s, const InstanceLinks&) { return TemplateHandle(s.lock()); }
};

/// {"ref": "Root/Child"} or {"ref": "./Child"}: an object of the same file, in the same instance.
template <> struct FieldTraits<Ref<GameObject>> {
  using Stored = RefTarget;
  static constexpr bool kIsReference = true;
  static RefTarget Parse(const ContentValue& v, const FieldContext& c) { return c.ResolveObjectRef(v); }
  static Ref<GameObject> Resolve(const RefTarget& t, const InstanceLinks& links) {
    return detail::LinkedObject(t, links);
  }
};

/// {"ref": "Root/Child", "component": "Button"}: a component of the same file and instance.
template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  using Stored = RefTarget;
  static constexpr bool kIsReference = true;
  static bool Accepts(const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }
  static RefTarget Parse(const ContentValue& v, const FieldContext& c) {
    return c.ResolveComponentRef(v, ComponentCheck{typeid(T), &Accepts});
  }
  static Ref<T> Resolve(const RefTarget& t, const InstanceLinks& links) {
    return Ref<T>(dynamic_cast<T*>(detail::LinkedComponent(t, links)));
  }
};

/// A list of any kind above: [a, b, c]. A list field that checks more (an owner's own rule
/// across the elements) derives from this and adds to its Parse.
template <class T>
struct ListFieldTraits {
  using Inner = FieldTraits<T>;
  using Stored = std::vector<typename Inner::Stored>;
  static constexpr bool kIsReference = Inner::kIsReference;
  static Stored Parse(const ContentValue& v, const FieldContext& c) {
    detail::ExpectList(v, c);
    Stored out;
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) out.push_back(Inner::Parse(v[i], c.Element(i)));
    return out;
  }
  static std::vector<T> Resolve(const Stored& s, const InstanceLinks& links) {
    std::vector<T> out;
    out.reserve(s.size());
    for (const auto& e : s) out.push_back(Inner::Resolve(e, links));
    return out;
  }
};

template <class T>
struct FieldTraits<std::vector<T>> : ListFieldTraits<T> {};

template <class T>
bool ReadMember(const ContentValue& object, const FieldContext& ctx, std::string_view key, T& out) {
  static_assert(!FieldTraits<T>::kIsReference, "members hold plain values");
  const ContentValue v = object.Find(key);
  if (!v.present()) return false;
  out = FieldTraits<T>::Parse(v, ctx.Member(key));
  return true;
}

}  // namespace tw

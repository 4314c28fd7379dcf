#pragma once
// A registered field's value as code outside the component reads it (the scenario runner
// follows and reports fields by name). References read as the live object or component,
// or null once it is gone.
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/content/content_path.h"
#include "platform/content/template_handle.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace tw {

struct FieldValue;

using FieldList = std::vector<FieldValue>;

/// Enums read as their content name; asset paths and templates as their content path.
struct FieldValue {
  using Variant = std::variant<std::monostate, int, float, bool, std::string, Vec2, Vec3, Color,
                               GameObject*, Component*, FieldList>;
  Variant value;

  bool empty() const { return std::holds_alternative<std::monostate>(value); }
  template <class T>
  const T* get() const { return std::get_if<T>(&value); }
};

template <class E>
std::string_view EnumName(E value);

/// How a field of type V reads; no specialisation means the type is not readable.
template <class V, class Enable = void>
struct FieldReader;

/// Whether a value of type V can be read as a FieldValue.
template <class V>
constexpr bool kReadable = requires(const V& v) { FieldReader<V>::Read(v); };

template <class V>
FieldValue ReadField(const V& v) {
  return FieldReader<V>::Read(v);
}

namespace detail {
template <class V>
struct ReadAsIs {
  static FieldValue Read(const V& v) { return {v}; }
};
}  // namespace detail

template <> struct FieldReader<int> : detail::ReadAsIs<int> {};
template <> struct FieldReader<float> : detail::ReadAsIs<float> {};
template <> struct FieldReader<bool> : detail::ReadAsIs<bool> {};
template <> struct FieldReader<std::string> : detail::ReadAsIs<std::string> {};
template <> struct FieldReader<Vec2> : detail::ReadAsIs<Vec2> {};
template <> struct FieldReader<Vec3> : detail::ReadAsIs<Vec3> {};
template <> struct FieldReader<Color> : detail::ReadAsIs<Color> {};
template <> struct FieldReader<AssetPath> {
  static FieldValue Read(const AssetPath& v) { return {v.path}; }
};
template <> struct FieldReader<TemplateHandle> {
  static FieldValue Read(const TemplateHandle& v) { return {v ? v.path() : std::string()}; }
};
template <> struct FieldReader<GameObject*> {
  static FieldValue Read(GameObject* v) { return {v}; }
};
template <> struct FieldReader<Ref<GameObject>> {
  static FieldValue Read(const Ref<GameObject>& v) { return {v.get()}; }
};
template <class T>
struct FieldReader<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static FieldValue Read(T* v) { return {static_cast<Component*>(v)}; }
};
template <class T>
struct FieldReader<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static FieldValue Read(const Ref<T>& v) { return {static_cast<Component*>(v.get())}; }
};
template <class E>
struct FieldReader<E, std::enable_if_t<std::is_enum_v<E>>> {
  static FieldValue Read(E v) { return {std::string(EnumName(v))}; }
};
template <class T>
struct FieldReader<std::vector<T>, std::enable_if_t<kReadable<T>>> {
  static FieldValue Read(const std::vector<T>& list) {
    FieldList out;
    out.reserve(list.size());
    for (const auto& e : list) out.push_back(FieldReader<T>::Read(e));
    return {std::move(out)};
  }
};

}  // namespace tw

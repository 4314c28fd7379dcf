#pragma once
// ComponentCast<T>: dynamic_cast<T*> of a component, answered from memory after the first
// time a component of that dynamic type is asked about T.
//
// Every frame asks each component of the drawn tree "are you a Graphic? a CanvasGroup? a
// Drawable?", and almost every answer is no. A failed dynamic_cast walks the class hierarchy
// comparing type names as strings, which made those questions the largest cost of a UI
// frame. The answer depends only on the component's dynamic type (the layout of an object is
// fixed by its type), so it is kept per (dynamic type, T): the offset from the component to
// its T, or "not a T".
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "platform/core/component.h"

namespace tw {

namespace detail {

struct CastMemoSlot {
  const std::type_info* type;  // null: empty slot
  std::ptrdiff_t offset;       // kNotA: the cast fails
};
inline constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
inline constexpr int kCastMemoBits = 6;

inline std::size_t CastMemoIndex(const std::type_info* type) {
  // Fibonacci hashing of the address: type_info objects sit close together, so the low bits
  // alone would crowd a few slots.
  return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >>
                                  (64 - kCastMemoBits));
}

}  // namespace detail

template <class T>
T* ComponentCast(Component* c) {
  if (!c) return nullptr;
  // typeid of a polymorphic object names the constructor or destructor running, if any, the
  // same type dynamic_cast goes by, so a memory taken mid-construction is still right for it.
  const std::type_info* type = &typeid(*c);
  // One table per thread and T: a slot holds one dynamic type; a collision only means one
  // more real cast, never a wrong answer.
  thread_local detail::CastMemoSlot memo[std::size_t{1} << detail::kCastMemoBits] = {};
  detail::CastMemoSlot& slot = memo[detail::CastMemoIndex(type)];
  if (slot.type != type) {
    T* t = dynamic_cast<T*>(c);
    slot.type = type;
    slot.offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : detail::kNotA;
    return t;
  }
  if (slot.offset == detail::kNotA) return nullptr;
  return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + slot.offset);
}

template <class T>
const T* ComponentCast(const Component* c) {
  // The same memory as the mutable cast: constness changes nothing about the answer.
  return ComponentCast<std::remove_const_t<T>>(const_cast<Component*>(c));
}

}  // namespace tw

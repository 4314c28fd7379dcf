#pragma once
// What the event bus carries and calls: a small payload variant and a listener that
// compares by (target object, method), so a listener can remove itself by naming both.
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>
#include <variant>

#include "platform/core/ref.h"

namespace tw {

/// An event's payload: none (monostate), a flag, a whole number, a number or a text.
using EventParam = std::variant<std::monostate, bool, int, float, std::string>;

/// The payload as T, or null when it holds something else.
template <class T>
const T* ParamAs(const EventParam& param) {
  return std::get_if<T>(&param);
}

/// One registration on the bus. Lifetime: a value; it keeps only a weak reference to its
/// target, so a listener whose object died reads as dead and is never called.
class EventCallback {
 public:
  using Fn = std::function<void(const EventParam&)>;

  template <class C>
  static EventCallback Bind(C* target, void (C::*method)(const EventParam&)) {
    return EventCallback(target, Key(method), [target, method](const EventParam& p) { (target->*method)(p); });
  }
  template <class C>
  static EventCallback Bind(C* target, void (C::*method)()) {
    return EventCallback(target, Key(method), [target, method](const EventParam&) { (target->*method)(); });
  }
  /// A free function: it has no target and never dies.
  static EventCallback Bind(void (*fn)(const EventParam&)) { return EventCallback(nullptr, Key(fn), fn); }
  /// Any callable, named by (target, tag): the same pair removes it. A null target never dies.
  static EventCallback Make(Object* target, const void* tag, Fn fn) {
    return EventCallback(target, Key(tag), std::move(fn));
  }

  /// Same target object (even a dead one) and same method.
  bool SameAs(const EventCallback& o) const;
  /// False once the target has been destroyed (or is about to be, at the end of the frame).
  bool alive() const;
  void operator()(const EventParam& param) const { fn_(param); }

 private:
  // The method's identity: the bytes of its pointer and the pointer's type.
  struct MethodKey {
    const std::type_info* type = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};
    bool operator==(const MethodKey& o) const { return *type == *o.type && bytes == o.bytes; }
  };
  template <class P>
  static MethodKey Key(P pointer) {
    static_assert(sizeof(P) <= sizeof(MethodKey::bytes), "method pointer too wide to compare");
    MethodKey k;
    k.type = &typeid(P);
    std::memcpy(k.bytes.data(), &pointer, sizeof(P));
    return k;
  }
  EventCallback(Object* target, MethodKey key, Fn fn)
      : target_(target), hasTarget_(target != nullptr), key_(key), fn_(std::move(fn)) {}

  Ref<Object> target_;
  bool hasTarget_;
  MethodKey key_;
  Fn fn_;
};

}  // namespace tw

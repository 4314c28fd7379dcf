#pragma once
// Registration of a component type with the content loader, one line per field:
//
//   ComponentType<SpriteRenderer>(registry, "SpriteRenderer")
//       .Field("color", &SpriteRenderer::color_)
//       .Field("sprite", &SpriteRenderer::SetSprite)
//       .Optional("order", [](SpriteRenderer& s, int order) { s.SetOrder(order); });
//
// A field set from a data member can also be read back by name (the scenario runner does);
// Getter adds a computed value that can be read but not set:
//
//       .Getter("visible", [](const SpriteRenderer& s) { return s.isVisible(); });
//
// Field: values (numbers, strings, colours, enums, vectors, lists) may be left out and
// keep the construction default; references (objects, components, templates, assets)
// must be given. Optional and Required override that either way.
#include <memory>
#include <string>
#include <type_traits>
#include <functional>
#include <typeinfo>
#include <utility>

#include "platform/content/component_registry.h"
#include "platform/content/field_traits.h"
#include "platform/core/component_cast.h"

namespace tw {

namespace detail {

// What a setter takes and how to call it: a data member, a member function taking one
// value, or a callable taking (C&, value).
template <class C, class X, class Enable = void>
struct Setter {
  template <class F> struct Arg;
  template <class L, class R, class Obj, class A> struct Arg<R (L::*)(Obj, A) const> { using type = A; };
  template <class L, class R, class Obj, class A> struct Arg<R (L::*)(Obj, A)> { using type = A; };
  using Value = std::decay_t<typename Arg<decltype(&X::operator())>::type>;
  static auto Make(X x) {
    return [x = std::move(x)](C& c, Value&& v) mutable { x(c, std::move(v)); };
  }
};

template <class C, class B, class V>
struct Setter<C, V B::*, std::enable_if_t<!std::is_function_v<V> && std::is_base_of_v<B, C>>> {
  using Value = V;
  static auto Make(V B::*member) {
    return [member](C& c, Value&& v) { c.*member = std::move(v); };
  }
};

template <class C, class B, class R, class A>
struct Setter<C, R (B::*)(A), std::enable_if_t<std::is_base_of_v<B, C>>> {
  using Value = std::decay_t<A>;
  static auto Make(R (B::*fn)(A)) {
    return [fn](C& c, Value&& v) { (c.*fn)(std::move(v)); };
  }
};

// The getter of a data member field, when its type can be read back; null otherwise.
template <class C, class X>
FieldReaderFn MemberReader(const X& setter) {
  if constexpr (std::is_member_object_pointer_v<X>) {
    using V = std::remove_cvref_t<decltype(std::declval<const C&>().*setter)>;
    if constexpr (kReadable<V>)
      return [setter](const Component& c) { return ReadField(static_cast<const C&>(c).*setter); };
  }
  return nullptr;
}

}  // namespace detail

template <class C>
class ComponentType {
 public:
  static_assert(std::is_base_of_v<Component, C>);

  /// Registers C in the default registry.
  explicit ComponentType(std::string name) : ComponentType(ComponentRegistry::Default(), std::move(name)) {}
  ComponentType(ComponentRegistry& registry, std::string name)
      : ComponentType(registry, std::move(name), [] {
          auto c = std::unique_ptr<Component>(new C());
          c->physicsHooks_ = Component::PhysicsHooksOf<C>();
          c->frameHooks_ = Component::FrameHooksOf<C>();
          return c;
        }) {}
  /// For a type that is not default-constructible.
  ComponentType(ComponentRegistry& registry, std::string name, ComponentEntry::Factory factory)
      : entry_(&registry.Register(std::move(name), typeid(C), std::move(factory))) {
    entry_->SetInstanceCheck([](const Component& c) { return ComponentCast<C>(&c) != nullptr; });
  }

  template <class X>
  ComponentType& Field(std::string name, X setter) {
    return Add(std::move(name), Presence::Default, std::move(setter));
  }
  template <class X>
  ComponentType& Optional(std::string name, X setter) {
    return Add(std::move(name), Presence::Optional, std::move(setter));
  }
  template <class X>
  ComponentType& Required(std::string name, X setter) {
    return Add(std::move(name), Presence::Required, std::move(setter));
  }

  /// A value computed from the component, read by name like a field: `get` is a const
  /// member function or a callable taking (const C&), returning a readable type.
  template <class G>
  ComponentType& Getter(std::string name, G get) {
    entry_->AddReader(std::move(name), [get = std::move(get)](const Component& c) {
      using R = std::remove_cvref_t<std::invoke_result_t<const G&, const C&>>;
      static_assert(kReadable<R>, "the getter returns a type that cannot be read");
      return ReadField<R>(std::invoke(get, static_cast<const C&>(c)));
    });
    return *this;
  }

  const ComponentEntry& entry() const { return *entry_; }

 private:
  enum class Presence { Default, Optional, Required };

  template <class X>
  ComponentType& Add(std::string name, Presence presence, X setter) {
    using S = detail::Setter<C, X>;
    using V = typename S::Value;
    using Traits = FieldTraits<V>;
    FieldDef def;
    def.read = detail::MemberReader<C>(setter);
    def.name = std::move(name);
    def.required = presence == Presence::Required ||
                    (presence == Presence::Default && Traits::kIsReference);
    def.parse = [set = S::Make(std::move(setter))](const ContentValue& value,
                                                    const FieldContext& ctx) -> FieldApplier {
      return [set, kept = Traits::Parse(value, ctx)](Component& c, const InstanceLinks& links) mutable {
        set(static_cast<C&>(c), V(Traits::Resolve(kept, links)));
      };
    };
    entry_->AddField(std::move(def));
    return *this;
  }

  ComponentEntry* entry_;
};

}  // namespace tw

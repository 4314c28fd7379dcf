#pragma once
// UiEvent: a list of parameterless listeners, as a button's onClick holds them.
#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/ref.h"

namespace tw {

/// Listeners bound to an object are dropped once that object is gone, never called.
/// Lifetime: a value owned by its component; listeners live until removed or their
/// object dies.
class UiEvent {
 public:
  /// A listener that belongs to nobody: it stays until RemoveAllListeners.
  void AddListener(std::function<void()> call) { Add(nullptr, {}, std::move(call)); }
  /// A listener that dies with `owner`.
  void AddListener(Object* owner, std::function<void()> call) { Add(owner, {}, std::move(call)); }
  /// A method of a live object; RemoveListener with the same pair takes it off again.
  template <class T>
  void AddListener(T* target, void (T::*method)()) {
    Add(target, Key(method), [target, method] { (target->*method)(); });
  }
  /// Removes one registration of this (target, method) pair; false if there was none.
  template <class T>
  bool RemoveListener(T* target, void (T::*method)()) {
    return Remove(target, Key(method));
  }
  /// Removes every listener bound to `owner` (by any means).
  void RemoveListeners(const Object* owner);
  void RemoveAllListeners() { listeners_.clear(); }

  /// Calls the live listeners in the order added. Listeners added or removed during the
  /// call take effect from the next Invoke.
  void Invoke();
  /// Listeners that would still be called.
  int listenerCount() const;

 private:
  struct Listener {
    Ref<Object> owner;
    bool bound = false;
    std::string key;
    std::function<void()> call;
  };
  template <class M>
  static std::string Key(M method) {
    std::string k(typeid(M).name());
    k.push_back(':');
    char bytes[sizeof(M)];
    std::memcpy(bytes, &method, sizeof(M));
    k.append(bytes, sizeof(M));
    return k;
  }
  void Add(Object* owner, std::string key, std::function<void()> call);
  bool Remove(const Object* target, const std::string& key);
  std::vector<Listener> listeners_;
};

}  // namespace tw

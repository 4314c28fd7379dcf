#pragma once
// Object identity and weak references that read empty once their object is gone.
#include <cstdint>
#include <memory>

namespace tw {

class Object;

/// Shared between an object and every Ref to it; the object clears it when it dies.
struct LifeToken {
  Object* object = nullptr;
};

/// Base of game objects and components: a unique id and a life token for Ref.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint64_t instanceId() const { return id_; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
  /// Makes every Ref read empty now; the scene calls it before tearing an object down.
  void ExpireRefs() { life_->object = nullptr; }

 private:
  std::shared_ptr<LifeToken> life_;
  std::uint64_t id_;
};

/// Weak handle to an engine object. Lifetime: never owns; reads null once the object is deleted.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : life_(object ? object->lifeToken() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const {
    return life_ && life_->object ? static_cast<T*>(life_->object) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool expired() const { return get() == nullptr; }
  void reset() { life_.reset(); }
  /// True when both name the same object (or both nothing), even after it died.
  bool same(const Ref& o) const { return life_ == o.life_; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  std::shared_ptr<LifeToken> life_;
};

}  // namespace tw

#pragma once
// GameObject: a named node of the scene graph with a transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/component_cast.h"
#include "platform/core/ref.h"

namespace tw {

class Scene;
class Transform;
class RectTransform;

/// Lifetime: owned by its Scene; deleted at the end of the frame it is destroyed in.
class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  /// Activation cascades: children that become active or inactive get their enable or
  /// disable hooks, in hierarchy order.
  void SetActive(bool active);

  Transform* transform() const { return transform_; }
  /// The transform as a RectTransform, or null for a world object.
  RectTransform* rectTransform() const;
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  /// Reparents; with worldPositionStays the world pose is kept, else the local one.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  /// A descendant by slash-separated names ("Panel/Button"); null if there is none.
  GameObject* Find(std::string_view path) const;
  /// The object's path from its root, "Root/Child/Leaf", for messages.
  std::string Path() const;

  Scene* scene() const { return scene_; }
  Engine& engine() const;
  bool isDestroyed() const { return destroyPending_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    c->physicsHooks_ = Component::PhysicsHooksOf<T>();
    c->frameHooks_ = Component::FrameHooksOf<T>();
    Attach(std::move(c));
    return raw;
  }
  /// Adds an already constructed component (the content loader builds them by type name).
  Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->isDestroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->isDestroyed()) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy())
      if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Engine;
  friend class Component;
  GameObject(Scene* scene, std::string name, bool rect);

  Component* Attach(std::unique_ptr<Component> component);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (includeInactive || activeInHierarchy())
      for (T* t : GetComponents<T>()) out.push_back(t);
    for (GameObject* child : children_) child->CollectInChildren<T>(out, includeInactive);
  }
  // Brings every component of this subtree in line with its activation state.
  void RefreshActivation();
  // The same for this object's own components only.
  void RefreshOwnComponents(bool active);
  void MarkDestroyed();
  void MoveToScene(Scene* scene);

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  bool pendingBatch_ = false;  // created in an open batch: hooks wait for its end
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  RectTransform* rectTransform_ = nullptr;  // the same transform, when it is a RectTransform
};

}  // namespace tw

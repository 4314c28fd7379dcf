#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"

namespace tw {

GameObject::GameObject(Scene* scene, std::string name, bool rect)
    : scene_(scene), name_(std::move(name)) {
  (void)rect;  // the engine attaches the matching transform once the object is linked
}

// Children and components go with their owners; the scene deletes objects in bulk,
// so a destructor must not reach for its parent, which may already be gone.
GameObject::~GameObject() = default;

Engine& GameObject::engine() const { return scene_->engine(); }

RectTransform* GameObject::rectTransform() const { return rectTransform_; }

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (pendingBatch_ || destroyPending_) return;
  RefreshActivation();
}

void GameObject::RefreshOwnComponents(bool active) {
  // Hooks may add components; index, and read the size each time.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyPending_) continue;
    if (active)
      c->Activate();
    else
      c->Deactivate();
  }
}

void GameObject::RefreshActivation() {
  if (destroyPending_ || pendingBatch_) return;
  Engine& e = engine();
  e.EnterHooks();
  RefreshOwnComponents(activeInHierarchy());
  // A hook may reparent or destroy children; walk a snapshot of live ones.
  std::vector<Ref<GameObject>> kids(children_.begin(), children_.end());
  for (auto& k : kids)
    if (GameObject* child = k.get(); child && child->parent_ == this) child->RefreshActivation();
  e.LeaveHooks();
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // cannot hang an object below itself
  // Poses still to be written in below here belong to the old parent's space.
  transform_->BeforeChange();
  const Vec3 pos = transform_->position();
  const Quat rot = transform_->rotation();
  const Vec3 scale = transform_->lossyScale();

  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  } else {
    scene_->RemoveRoot(this);
  }
  parent_ = parent;
  transform_->InvalidateWorld();
  if (parent) {
    if (parent->scene_ != scene_) MoveToScene(parent->scene_);
    parent->children_.push_back(this);
  } else {
    scene_->AddRoot(this);
  }

  if (worldPositionStays) {
    const Vec3 ps = parent ? parent->transform_->lossyScale() : Vec3{1, 1, 1};
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    transform_->SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    transform_->SetRotation(rot);
    transform_->SetPosition(pos);
  }
  RefreshActivation();
}

void GameObject::MoveToScene(Scene* scene) {
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    scene->Adopt(o->scene_->Release(o));
    o->scene_ = scene;
    for (GameObject* c : o->children_) stack.push_back(c);
  }
}

int GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* o = this;
  while (!path.empty() && o) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (name.empty()) continue;
    const GameObject* next = nullptr;
    for (GameObject* c : o->children_)
      if (!c->destroyPending_ && c->name_ == name) {
        next = c;
        break;
      }
    o = next;
  }
  return const_cast<GameObject*>(o);
}

std::string GameObject::Path() const {
  std::string path = name_;
  for (const GameObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
  return path;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  if (destroyPending_) c->destroyPending_ = true;
  components_.push_back(std::move(component));
  if (!transform_) {
    // The first transform stays for the object's life: its kind is worked out once, not at
    // every layout and draw that asks.
    transform_ = dynamic_cast<Transform*>(c);
    rectTransform_ = dynamic_cast<RectTransform*>(transform_);
  }
  engine().Register(c);
  if (!pendingBatch_ && !destroyPending_ && activeInHierarchy()) {
    Engine& e = engine();
    e.EnterHooks();
    c->Activate();
    e.LeaveHooks();
  }
  return c;
}

void GameObject::MarkDestroyed() {
  destroyPending_ = true;
  for (auto& c : components_) c->destroyPending_ = true;
  for (GameObject* child : children_) child->MarkDestroyed();
}

}  // namespace tw

/*
 * Keeps a scene's objects in two lists: one that owns them, and one of raw pointers to the roots,
 * where paths begin. Release and Adopt let ownership pass out and in without destroying the
 * object; Adopt leaves the root list alone, so a root needs AddRoot as well. DeleteDead frees the
 * objects whose life token has been cleared.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace tw {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject* Scene::Find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  const auto slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (GameObject* r : roots_) {
    if (r->isDestroyed() || r->name() != rootName) continue;
    if (slash == std::string_view::npos) return r;
    // Roots may share a name, so a miss below this one goes on to the next.
    if (GameObject* o = r->Find(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

void Scene::AddRoot(GameObject* o, int index) {
  if (index < 0 || index > static_cast<int>(roots_.size()))
    roots_.push_back(o);
  else
    roots_.insert(roots_.begin() + index, o);
}

void Scene::RemoveRoot(GameObject* o) {
  auto it = std::find(roots_.begin(), roots_.end(), o);
  if (it != roots_.end()) roots_.erase(it);
}

std::unique_ptr<GameObject> Scene::Release(GameObject* o) {
  RemoveRoot(o);
  auto it = std::find_if(objects_.begin(), objects_.end(), [o](auto& p) { return p.get() == o; });
  if (it == objects_.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  objects_.erase(it);
  return owned;
}

void Scene::Adopt(std::unique_ptr<GameObject> o) {
  if (o) objects_.push_back(std::move(o));
}

// Roots go first: the test reads through raw pointers, which would dangle once objects_ had freed
// them.
void Scene::DeleteDead() {
  // Objects whose refs have expired were torn down this frame; hooks are done with them.
  std::erase_if(roots_, [](GameObject* o) { return !o->lifeToken()->object; });
  std::erase_if(objects_, [](auto& o) { return !o->lifeToken()->object; });
}

}  // namespace tw

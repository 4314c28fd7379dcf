#pragma once
// Scene: owns the objects loaded together; the persistent scene keeps survivors of loads.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class Engine;
class GameObject;

/// Lifetime: owned by the Engine; replaced when another scene loads.
class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  Engine& engine() const { return engine_; }
  const std::vector<GameObject*>& rootObjects() const { return roots_; }
  std::size_t objectCount() const { return objects_.size(); }
  /// A root by name, then down by slash-separated names ("Canvas/Panel").
  GameObject* Find(std::string_view path) const;

 private:
  friend class Engine;
  friend class GameObject;
  void AddRoot(GameObject* o, int index = -1);
  void RemoveRoot(GameObject* o);
  std::unique_ptr<GameObject> Release(GameObject* o);
  void Adopt(std::unique_ptr<GameObject> o);
  void DeleteDead();

  Engine& engine_;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
};

/// One entry of the build's scene list. `build` fills a new scene with its objects;
/// `prepare`, if set, does the slow part (parsing) before activation of a background load.
struct SceneEntry {
  std::string name;
  std::function<void(Scene&)> build;
  std::function<void()> prepare;
};

/// A background scene load. Progress stops at exactly 0.9 while activation is held back.
struct AsyncOperation {
  float progress = 0;
  bool allowSceneActivation = true;
  bool isDone = false;
};

}  // namespace tw

#pragma once
// Engine: the scene graph, the frame loop and the systems that hook into it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace tw {

class Engine;
class TaskScheduler;

/// A subsystem driven by the frame loop (input, physics, tweens, rendering).
/// Lifetime: owned by the Engine from AddSystem until the engine is destroyed.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Before anything else in a frame: input is read here.
  virtual void BeginFrame(Engine&) {}
  /// After the FixedUpdate hooks of each fixed step: physics steps and reports contacts.
  virtual void FixedStep(Engine&, float /*dt*/) {}
  /// After Update and the timed tasks, before LateUpdate: tweens advance here.
  virtual void AfterUpdate(Engine&) {}
  /// After the deferred destroys: drawing.
  virtual void Render(Engine&) {}
};

/// Lifetime: one per game (and one per test); owns every scene, object and system.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // ---- time
  const Time& time() const { return time_; }
  void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  void SetFixedDeltaTime(float dt) { time_.fixedDeltaTime = dt; }
  /// Runs one frame that took `realSeconds` of wall time.
  void Frame(float realSeconds);
  bool inFrame() const { return inFrame_; }

  // ---- systems
  template <class S>
  S* AddSystem(std::unique_ptr<S> system) {
    S* raw = system.get();
    systemsByType_[std::type_index(typeid(S))] = raw;
    systems_.push_back(std::move(system));
    return raw;
  }
  template <class S>
  S* GetSystem() const {
    auto it = systemsByType_.find(std::type_index(typeid(S)));
    return it == systemsByType_.end() ? nullptr : static_cast<S*>(it->second);
  }
  TaskScheduler& tasks() { return *tasks_; }

  // ---- objects
  /// A new object in the parent's scene (or the active scene), active, at the local origin.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr, bool rect = false);
  /// Marks for destruction at the end of the frame; hooks run then, children too.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  /// Moves a root object (and its subtree) to the scene that survives scene loads.
  void DontDestroyOnLoad(GameObject* object);
  /// While a batch is open, creation and enable hooks wait; closing the outermost batch
  /// runs them top-down, so a whole template is wired up before any Awake sees it.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();
  bool batching() const { return batchDepth_ > 0; }

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : components_)
      if (auto* t = LiveAs<T>(c, includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (auto* t = LiveAs<T>(c, includeInactive)) out.push_back(t);
    return out;
  }
  /// Every live component, in creation order.
  const std::vector<Component*>& allComponents() const { return components_; }
  /// Goes up with every component added: what was learnt from the set of components on
  /// some objects holds while it stays the same.
  std::uint64_t componentsAdded() const { return componentsAdded_; }

  // ---- scenes
  /// Adds a scene to the build list; its build index is its position.
  int AddScene(SceneEntry entry);
  int SceneIndex(std::string_view name) const;
  const std::vector<SceneEntry>& buildScenes() const { return buildScenes_; }
  /// Replaces the active scene at the end of this frame (at once outside a frame).
  /// False when there is no such scene.
  bool LoadScene(int buildIndex);
  bool LoadScene(std::string_view name);
  /// Starts a background load; null when there is no such scene.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  Scene& activeScene() { return *activeScene_; }
  Scene& persistentScene() { return *persistentScene_; }
  /// A live object by "/Root/Child" path in the active scene, then in the persistent one.
  GameObject* Find(std::string_view path) const;
  /// Called after every scene load, once the new scene's creation hooks have run.
  void AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    sceneLoaded_.push_back(std::move(listener));
  }

  /// Ask the front end to end the game after this frame.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  friend class GameObject;
  friend class Component;

  template <class T>
  static T* LiveAs(Component* c, bool includeInactive) {
    if (c->isDestroyed()) return nullptr;
    auto* t = ComponentCast<T>(c);
    if (!t) return nullptr;
    if (!includeInactive && !c->gameObject()->activeInHierarchy()) return nullptr;
    return t;
  }
  void Register(Component* c);
  void RecordBatch(GameObject* o);
  void QueueStart(Component* c);
  void FlushStarts();
  void ProcessDestroys();
  void TearDown(GameObject* o);
  void TearDown(Component* c);
  void TearDownScene(Scene& scene);
  void RunHook(void (Component::*hook)(), std::uint8_t bit);
  // By index: a system may add another on first use (a lazily made font cache while
  // drawing), which would move the vector under a range loop. Added ones run this pass too.
  template <class F>
  void ForEachSystem(F&& f) {
    for (std::size_t i = 0; i < systems_.size(); ++i) f(*systems_[i]);
  }
  // Creation and enable hooks run between these. Outside a frame a Destroy from inside
  // them waits for the outermost hook to return, so no caller's loop sees its object freed.
  void EnterHooks() { ++hookDepth_; }
  void LeaveHooks();
  void ReplaceScene(int buildIndex);
  void AdvanceAsyncLoad();

  Time time_;
  double fixedAccumulator_ = 0;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  bool destroying_ = false;  // inside ProcessDestroys: later requests join its queue
  int batchDepth_ = 0;
  int hookDepth_ = 0;

  std::unique_ptr<TaskScheduler> tasks_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::unordered_map<std::type_index, EngineSystem*> systemsByType_;

  std::vector<Component*> components_;
  std::uint64_t componentsAdded_ = 0;
  bool componentsDirty_ = false;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<GameObject>> batchCreated_;
  std::vector<Ref<Object>> destroyQueue_;

  std::vector<SceneEntry> buildScenes_;
  std::unique_ptr<Scene> activeScene_;
  std::unique_ptr<Scene> persistentScene_;
  int pendingLoad_ = -1;
  std::vector<std::function<void(Scene&)>> sceneLoaded_;
  struct AsyncLoad {
    int index = -1;
    std::shared_ptr<AsyncOperation> op;
    bool prepared = false;
  } async_;
};

}  // namespace tw

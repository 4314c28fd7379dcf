/*
 * Runs the frame loop and the lifecycle of objects, components and scenes. Creation leads through
 * Activate to a queued Start, which FlushStarts runs before the hooks of a later pass. Destruction
 * marks its target at once and queues it; ProcessDestroys then runs the hooks, removes raw
 * pointers and lets the scenes delete the objects. Three states decide when work happens: an open
 * batch delays creation hooks, while a running frame or an open hook section delays destruction.
 * Scene loads requested in a frame wait until its destroys are done.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/tasks/task_scheduler.h"

namespace tw {

namespace {
// A frame time of exactly 1/60 must give exactly one fixed step despite float sums.
constexpr double kStepSlack = 1e-5;
}  // namespace

Engine::Engine()
    : tasks_(std::make_unique<TaskScheduler>(time_)),
      activeScene_(std::make_unique<Scene>(*this, "Untitled", -1)),
      persistentScene_(std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1)) {}

Engine::~Engine() {
  // Hooks still see the systems (a collider leaves its physics world in OnDestroy),
  // so scenes go first, systems next, timed tasks last.
  TearDownScene(*activeScene_);
  TearDownScene(*persistentScene_);
  activeScene_.reset();
  persistentScene_.reset();
  systems_.clear();
  systemsByType_.clear();
}

// ---------------------------------------------------------------- frame

void Engine::Frame(float realSeconds) {
  inFrame_ = true;
  // Written as a negation so that NaN becomes zero as well as a negative time.
  if (!(realSeconds >= 0)) realSeconds = 0;
  ++time_.frameCount;
  // Only scaled time is capped. With a maximum of 0.1 and a scale of 0.5, a frame of 2 seconds
  // gives dt 0.05, while unscaledTime gains the full 2.
  const float dt = std::min(realSeconds, time_.maximumDeltaTime) * time_.timeScale;
  time_.unscaledDeltaTime = realSeconds;
  time_.unscaledTime += realSeconds;
  time_.deltaTime = dt;
  time_.time += dt;

  ForEachSystem([&](EngineSystem& s) { s.BeginFrame(*this); });
  FlushStarts();

  fixedAccumulator_ += dt;
  // The remainder carries over to the next frame: with a step of 0.02, a dt of 0.05 on an empty
  // accumulator runs two steps and keeps 0.01.
  while (fixedAccumulator_ + kStepSlack >= time_.fixedDeltaTime) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    time_.inFixedStep = true;
    // Code that reads deltaTime during a fixed step sees the step's length; the frame's value is
    // put back afterwards.
    time_.deltaTime = time_.fixedDeltaTime;
    RunHook(&Component::FixedUpdate, kHookFixedUpdate);
    ForEachSystem([&](EngineSystem& s) { s.FixedStep(*this, time_.fixedDeltaTime); });
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = false;
    time_.deltaTime = dt;
    FlushStarts();
  }
  // The slack can let a step start slightly too early and leave a tiny negative remainder.
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;

  FlushStarts();
  RunHook(&Component::Update, kHookUpdate);
  tasks_->Resume();
  ForEachSystem([&](EngineSystem& s) { s.AfterUpdate(*this); });
  RunHook(&Component::LateUpdate, kHookLateUpdate);
  // Comes before the scene change and Render, so neither meets objects destroyed during this
  // frame.
  ProcessDestroys();

  if (pendingLoad_ >= 0) {
    // Cleared before the call, so a load requested by the new scene's own hooks is kept for the
    // next frame.
    const int index = std::exchange(pendingLoad_, -1);
    ReplaceScene(index);
  }
  AdvanceAsyncLoad();

  ForEachSystem([&](EngineSystem& s) { s.Render(*this); });
  inFrame_ = false;
}

void Engine::RunHook(void (Component::*hook)(), std::uint8_t bit) {
  // Components added during this pass wait for their Start, which comes next frame.
  // One destroyed this frame still runs until the frame ends.
  const std::size_t n = components_.size();
  // Indexed because a hook may add components and make the vector reallocate.
  for (std::size_t i = 0; i < n && i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c->started_ && c->enableNotified_ && (c->frameHooks_ & bit)) (c->*hook)();
  }
}

// ---------------------------------------------------------------- lifecycle

void Engine::Register(Component* c) {
  components_.push_back(c);
  ++componentsAdded_;
}

void Engine::QueueStart(Component* c) {
  if (c->started_ || c->startQueued_) return;
  c->startQueued_ = true;
  pendingStart_.emplace_back(c);
}

void Engine::FlushStarts() {
  // A Start may create objects whose Start must also run before the next Update.
  for (int round = 0; !pendingStart_.empty() && round < 64; ++round) {
    std::vector<Ref<Component>> queue;
    // New requests land in the emptied member and form the next round. After 64 rounds the rest
    // waits for a later flush, so Starts that keep creating objects cannot hang the frame.
    queue.swap(pendingStart_);
    for (auto& ref : queue) {
      Component* c = ref.get();
      if (!c) continue;
      // Cleared even if the Start is skipped below, so a component disabled in the meantime can be
      // queued again by its next OnEnable.
      c->startQueued_ = false;
      if (c->started_ || !c->enableNotified_ || c->destroyPending_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

void Engine::RecordBatch(GameObject* o) {
  o->pendingBatch_ = true;
  batchCreated_.emplace_back(o);
}

void Engine::EndBatch() {
  // Only the outermost close goes on: with two batches open, the first call takes the depth from 2
  // to 1 and returns. A close without an open batch does nothing.
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  std::vector<Ref<GameObject>> created;
  created.swap(batchCreated_);
  // Every flag is cleared before the first hook runs, so an Awake that activates another object of
  // the batch takes effect at once.
  for (auto& ref : created)
    if (GameObject* o = ref.get()) o->pendingBatch_ = false;
  // Creation order puts parents before children, so hooks run top-down.
  EnterHooks();
  for (auto& ref : created)
    if (GameObject* o = ref.get(); o && !o->destroyPending_)
      o->RefreshOwnComponents(o->activeInHierarchy());
  LeaveHooks();
}

GameObject* Engine::CreateObject(std::string name, GameObject* parent, bool rect) {
  Scene* scene = parent ? parent->scene_ : activeScene_.get();
  std::unique_ptr<GameObject> owned(new GameObject(scene, std::move(name), rect));
  GameObject* o = owned.get();
  scene->Adopt(std::move(owned));
  o->parent_ = parent;
  if (parent)
    parent->children_.push_back(o);
  else
    scene->AddRoot(o);
  // Must precede adding the transform, since Attach activates a component immediately on an active
  // object that is not pending.
  if (batchDepth_ > 0 || (parent && parent->pendingBatch_)) RecordBatch(o);
  if (rect)
    o->AddComponent<RectTransform>();
  else
    o->AddComponent<Transform>();
  return o;
}

void Engine::Destroy(GameObject* object) {
  if (!object || object->destroyPending_) return;
  // Flags the whole subtree now, so path lookups and activation skip it although its memory and
  // hooks last until ProcessDestroys.
  object->MarkDestroyed();
  destroyQueue_.emplace_back(object);
  if (!inFrame_ && hookDepth_ == 0) ProcessDestroys();
}

void Engine::LeaveHooks() {
  if (--hookDepth_ == 0 && !inFrame_) ProcessDestroys();
}

void Engine::Destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  // The object keeps a raw pointer to its transform for life, so the transform cannot go alone.
  if (component == component->gameObject()->transform()) {
    log::Error("cannot destroy the transform of '{}'; destroy the object instead",
               component->gameObject()->Path());
    return;
  }
  component->destroyPending_ = true;
  destroyQueue_.emplace_back(component);
  if (!inFrame_ && hookDepth_ == 0) ProcessDestroys();
}

void Engine::TearDown(Component* c) {
  if (c->destroyed_) return;
  c->Deactivate();
  // A component that never awoke gets no OnDestroy.
  if (c->awoken_) c->OnDestroy();
  // Deactivate stops tasks only if OnEnable ran; this also ends those started in an Awake that
  // then disabled its component.
  tasks_->StopAll(c);
  c->destroyed_ = true;
  // From here on Refs yield null, though the memory stays until ProcessDestroys frees it.
  c->ExpireRefs();
}

void Engine::TearDown(GameObject* o) {
  if (!o->lifeToken()->object) return;
  // Disable hooks first for the whole subtree, as deactivation would, then destroy hooks.
  std::vector<GameObject*> order{o};
  // The list grows while it is walked, giving a breadth-first order with parents before children.
  for (std::size_t i = 0; i < order.size(); ++i)
    for (GameObject* c : order[i]->children_) order.push_back(c);
  for (GameObject* x : order)
    for (std::size_t i = 0; i < x->components_.size(); ++i) x->components_[i]->Deactivate();
  for (GameObject* x : order)
    for (std::size_t i = 0; i < x->components_.size(); ++i) TearDown(x->components_[i].get());
  if (GameObject* p = o->parent_; p && p->lifeToken()->object) {
    std::erase(p->children_, o);
    o->parent_ = nullptr;
  }
  for (GameObject* x : order) x->ExpireRefs();
}

void Engine::ProcessDestroys() {
  // A nested call can return at once, because the outer loop below picks up whatever was queued
  // meanwhile.
  if (destroyQueue_.empty() || destroying_) return;
  destroying_ = true;
  std::vector<Scene*> touched;
  std::vector<GameObject*> ownersOfLoneComponents;
  // Destroy hooks may destroy more; keep going until the queue is empty.
  while (!destroyQueue_.empty()) {
    std::vector<Ref<Object>> queue;
    queue.swap(destroyQueue_);
    for (auto& ref : queue) {
      Object* obj = ref.get();
      if (!obj) continue;
      if (auto* o = dynamic_cast<GameObject*>(obj)) {
        touched.push_back(o->scene_);
        TearDown(o);
      } else if (auto* c = dynamic_cast<Component*>(obj)) {
        ownersOfLoneComponents.push_back(c->gameObject_);
        TearDown(c);
      }
    }
  }
  // Must run before anything is freed, as the test reads each component through its raw pointer.
  std::erase_if(components_, [](Component* c) { return c->destroyed_; });
  // Owners are checked before DeleteDead can free them. A dead owner takes its components with it,
  // so only live ones need the erase.
  for (GameObject* o : ownersOfLoneComponents)
    if (o->lifeToken()->object)
      std::erase_if(o->components_, [](auto& c) { return c->destroyed_; });
  std::sort(touched.begin(), touched.end());
  touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
  for (Scene* s : touched) s->DeleteDead();
  destroying_ = false;
}

void Engine::TearDownScene(Scene& scene) {
  for (GameObject* r : std::vector<GameObject*>(scene.roots_)) {
    // Already in the destroy queue, which the call below empties too.
    if (r->destroyPending_) continue;
    r->MarkDestroyed();
    destroyQueue_.emplace_back(r);
  }
  ProcessDestroys();
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object || object->destroyPending_) return;
  if (object->parent_) {
    log::Warn("only root objects survive scene loads: '{}' stays", object->Path());
    return;
  }
  if (object->scene_ == persistentScene_.get()) return;
  object->MoveToScene(persistentScene_.get());
  persistentScene_->AddRoot(object);
}

// ---------------------------------------------------------------- scenes

int Engine::AddScene(SceneEntry entry) {
  buildScenes_.push_back(std::move(entry));
  return static_cast<int>(buildScenes_.size()) - 1;
}

int Engine::SceneIndex(std::string_view name) const {
  for (std::size_t i = 0; i < buildScenes_.size(); ++i)
    if (buildScenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool Engine::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildScenes_.size())) {
    log::Error("no scene with build index {}", buildIndex);
    return false;
  }
  // Within a frame a later request overwrites an earlier one, so the last one wins.
  if (inFrame_)
    pendingLoad_ = buildIndex;
  else
    ReplaceScene(buildIndex);
  return true;
}

bool Engine::LoadScene(std::string_view name) {
  const int index = SceneIndex(name);
  if (index < 0) {
    log::Error("no scene named '{}'", name);
    return false;
  }
  return LoadScene(index);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildScenes_.size())) {
    log::Error("no scene with build index {}", buildIndex);
    return nullptr;
  }
  async_ = AsyncLoad{buildIndex, std::make_shared<AsyncOperation>(), false};
  return async_.op;
}

void Engine::AdvanceAsyncLoad() {
  if (!async_.op) return;
  // Loading takes two stages: one frame prepares and reports 0.9, and a later one swaps the scene
  // once allowSceneActivation permits it.
  if (!async_.prepared) {
    if (auto& prepare = buildScenes_[async_.index].prepare) prepare();
    async_.prepared = true;
    async_.op->progress = 0.9f;
    return;  // activation comes at the earliest on the next frame, as a real load would
  }
  if (!async_.op->allowSceneActivation) return;
  auto op = std::move(async_.op);
  const int index = async_.index;
  // Reset before the swap, so an async load started by the new scene's hooks is not wiped out.
  async_ = {};
  ReplaceScene(index);
  op->progress = 1;
  op->isDone = true;
}

void Engine::ReplaceScene(int buildIndex) {
  TearDownScene(*activeScene_);
  const SceneEntry& entry = buildScenes_[buildIndex];
  activeScene_ = std::make_unique<Scene>(*this, entry.name, buildIndex);
  // The batch holds back Awake and OnEnable until the whole scene is built; listeners run after
  // those hooks.
  BeginBatch();
  if (entry.build) entry.build(*activeScene_);
  EndBatch();
  for (auto& listener : sceneLoaded_) listener(*activeScene_);
}

GameObject* Engine::Find(std::string_view path) const {
  if (GameObject* o = activeScene_->Find(path)) return o;
  return persistentScene_->Find(path);
}

}  // namespace tw

/*
 * Hands out objects built by registered factories and takes them back for reuse. The Spawn
 * overloads end in Take, which prefers an idle instance and calls the factory when none is left;
 * Despawn deactivates the object and parks it under an inactive root. The instances_ map tracks
 * objects by instance id, while each kind keeps a stack of idle ids. Either may still name an
 * object that was destroyed elsewhere, so liveness is checked at the time of use.
 */
#include "platform/pool/object_pool.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"

namespace tw {

ObjectPool::ObjectPool(Engine& engine, std::string name, bool persistent)
    : engine_(engine), name_(std::move(name)), persistent_(persistent) {}

ObjectPool::~ObjectPool() {
  // Despawned instances die with the pool; spawned ones belong to the scene now.
  if (GameObject* r = root_.get(); r && !r->isDestroyed()) engine_.Destroy(r);
}

bool ObjectPool::Register(std::string name, PrefabFactory factory) {
  if (name.empty() || !factory) {
    log::Error("pool '{}': a prefab needs a name and a factory", name_);
    return false;
  }
  if (kindByName_.count(name)) {
    log::Error("pool '{}': prefab '{}' is registered already", name_, name);
    return false;
  }
  // The index is taken before the push, and kinds_ only grows, so stored indices stay valid. The
  // name is copied here because the next line moves it away.
  kindByName_.emplace(name, kinds_.size());
  kinds_.push_back({std::move(name), std::move(factory), {}});
  return true;
}

bool ObjectPool::IsRegistered(std::string_view name) const {
  return kindByName_.count(std::string(name)) > 0;
}

GameObject* ObjectPool::root() {
  GameObject* r = root_.get();
  if (r && !r->isDestroyed()) return r;
  // A scene load took the old one, and every instance it held.
  r = engine_.CreateObject(name_);
  r->SetActive(false);
  if (persistent_) engine_.DontDestroyOnLoad(r);
  root_ = r;
  return r;
}

// The id finds the entry, and the pointer comparison then rejects one whose reference is empty or
// names another object.
ObjectPool::Instance* ObjectPool::Lookup(const GameObject* object) {
  if (!object) return nullptr;
  auto it = instances_.find(object->instanceId());
  return it != instances_.end() && it->second.object.get() == object ? &it->second : nullptr;
}

const ObjectPool::Instance* ObjectPool::Lookup(const GameObject* object) const {
  return const_cast<ObjectPool*>(this)->Lookup(object);
}

// Ids of dropped entries may remain in the idle stacks; Take skips them when the lookup fails.
void ObjectPool::DropDead() {
  std::erase_if(instances_, [](const auto& entry) { return !entry.second.object; });
}

GameObject* ObjectPool::Spawn(std::string_view name) { return Take(name, nullptr, nullptr, nullptr); }

GameObject* ObjectPool::Spawn(std::string_view name, Vec3 position, const Quat& rotation,
                              GameObject* parent) {
  return Take(name, parent, &position, &rotation);
}

GameObject* ObjectPool::Spawn(std::string_view name, GameObject* parent) {
  return Take(name, parent, nullptr, nullptr);
}

GameObject* ObjectPool::Spawn(const Prefab& prefab, GameObject* parent) {
  // A name that is registered already keeps its first factory, and prefab.make is then ignored.
  if (!IsRegistered(prefab.name) && !Register(prefab.name, prefab.make)) return nullptr;
  return Take(prefab.name, parent, nullptr, nullptr);
}

GameObject* ObjectPool::Take(std::string_view name, GameObject* parent, const Vec3* position,
                             const Quat* rotation) {
  auto kind = kindByName_.find(std::string(name));
  if (kind == kindByName_.end()) {
    log::Error("pool '{}': no prefab named '{}'", name_, name);
    return nullptr;
  }
  if (parent && parent->isDestroyed()) {
    log::Error("pool '{}': cannot spawn '{}' under a destroyed parent", name_, name);
    return nullptr;
  }
  const std::size_t index = kind->second;

  GameObject* o = nullptr;
  Instance* instance = nullptr;
  std::vector<std::uint64_t>& idle = kinds_[index].idle;
  // Works from the back. With idle ids {7, 9, 12} and object 12 destroyed, 12 is popped and its
  // entry erased, 9 is popped and used, and 7 stays for later.
  while (!idle.empty() && !o) {
    const std::uint64_t id = idle.back();
    idle.pop_back();
    auto it = instances_.find(id);
    if (it == instances_.end()) continue;
    GameObject* candidate = it->second.object.get();
    if (candidate && !candidate->isDestroyed()) {
      o = candidate;
      instance = &it->second;
    } else {
      instances_.erase(it);  // destroyed while it waited
    }
  }

  // Hooks wait until the object stands where it was asked to, as a fresh instance would.
  engine_.BeginBatch();
  if (!o) {
    o = kinds_[index].make(engine_);
    // Lookup catches a factory that returns an object the pool already tracks, whose entry would
    // otherwise be overwritten. The batch must be closed on this path too.
    if (!o || o->isDestroyed() || Lookup(o)) {
      engine_.EndBatch();
      log::Error("pool '{}': prefab '{}' built no new object", name_, name);
      return nullptr;
    }
    Transform* t = o->transform();
    // The pointer stays good later on, as unordered_map does not move its elements when it grows.
    // The pose is recorded before parenting and placement, so it is the factory's own.
    instance = &instances_[o->instanceId()];
    *instance = {o, index, false, t->localPosition(), t->localRotation(), t->localScale()};
  }
  // Marked before activation, so code that runs then finds the object spawned.
  instance->spawned = true;
  o->SetParent(parent, false);
  Transform* t = o->transform();
  // The local pose is restored after parenting and before the world overrides. A world position
  // depends on the parent, and whatever the caller leaves out, such as the scale, falls back to
  // the prefab's value instead of the last user's.
  t->SetLocalPosition(instance->localPosition);
  t->SetLocalRotation(instance->localRotation);
  t->SetLocalScale(instance->localScale);
  if (position) t->SetPosition(*position);
  if (rotation) t->SetRotation(*rotation);
  if (persistent_ && !parent) engine_.DontDestroyOnLoad(o);
  o->SetActive(true);
  engine_.EndBatch();
  return o;
}

bool ObjectPool::Despawn(GameObject* object) {
  Instance* instance = Lookup(object);
  if (!instance || !instance->spawned || object->isDestroyed()) return false;
  // A nested call then returns false at the check above, so the id is pushed once; pushed twice,
  // one object could be handed to two callers.
  instance->spawned = false;  // first: a disable hook may ask again
  kinds_[instance->prefab].idle.push_back(object->instanceId());
  object->SetActive(false);
  if (object->isDestroyed()) return true;  // a disable hook destroyed it; it drops out later
  // The root may be created here, if this is the first despawn or a scene load took the old one.
  object->SetParent(root(), false);
  return true;
}

// Collects references first, because Despawn can run hooks that spawn and so alter instances_
// during iteration. A reference whose object is gone by its turn is skipped, and objects spawned
// by those hooks are not in the list.
void ObjectPool::DespawnAll() {
  DropDead();
  std::vector<Ref<GameObject>> spawned;
  for (auto& [id, instance] : instances_)
    if (instance.spawned) spawned.push_back(instance.object);
  for (auto& ref : spawned)
    if (GameObject* o = ref.get()) Despawn(o);
}

bool ObjectPool::IsSpawned(const GameObject* object) const {
  const Instance* instance = Lookup(object);
  return instance && instance->spawned && !object->isDestroyed();
}

// Entries of destroyed objects can linger in the map, so liveness is tested as well as the flag.
std::size_t ObjectPool::spawnedCount() const {
  return static_cast<std::size_t>(std::count_if(instances_.begin(), instances_.end(), [](const auto& e) {
    const GameObject* o = e.second.object.get();
    return e.second.spawned && o && !o->isDestroyed();
  }));
}

std::size_t ObjectPool::idleCount() const {
  return static_cast<std::size_t>(std::count_if(instances_.begin(), instances_.end(), [](const auto& e) {
    const GameObject* o = e.second.object.get();
    return !e.second.spawned && o && !o->isDestroyed();
  }));
}

}  // namespace tw

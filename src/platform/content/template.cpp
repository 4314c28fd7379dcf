/*
 * Turns a parsed template into live objects in three passes: objects with their poses, then
 * components, then field values. Parents are stored before children, so the first pass can find
 * each parent by index. The pointer tables filled by the first two passes are what the third
 * resolves references against.
 */
#include "platform/content/template.h"

#include "platform/content/template_handle.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"

namespace tw {

namespace {

// Closes the batch even if a factory throws, or the engine would hold every later hook.
class Batch {
 public:
  explicit Batch(Engine& engine) : engine_(engine) { engine_.BeginBatch(); }
  ~Batch() { engine_.EndBatch(); }
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

 private:
  Engine& engine_;
};

void ApplyPose(const TemplateObject& d, Transform& t) {
  if (d.rect) {
    // The cast relies on Instantiate having passed the same rect flag to CreateObject.
    auto& rt = static_cast<RectTransform&>(t);
    rt.SetAnchorMin(d.anchorMin);
    rt.SetAnchorMax(d.anchorMax);
    rt.SetPivot(d.pivot);
    rt.SetSizeDelta(d.sizeDelta);
    rt.SetAnchoredPosition(d.anchoredPosition);
  } else {
    t.SetLocalPosition(d.position);
  }
  if (d.rotation != Vec3{}) t.SetLocalEulerAngles(d.rotation);
  t.SetLocalScale(d.scale);
}

}  // namespace

GameObject* Template::Instantiate(Engine& engine, GameObject* parent) const {
  if (parent && parent->isDestroyed()) {
    log::Error("not instantiating '{}' below '{}', which is being destroyed", path_, parent->Path());
    return nullptr;
  }
  // Stays open until return, so the hooks it holds back see fields that are already set.
  Batch batch(engine);
  std::vector<GameObject*> objects(objects_.size());
  std::vector<Component*> components(components_.size());
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    const TemplateObject& d = objects_[i];
    // A root of the file has parent -1 and goes below the caller's `parent`; other objects go
    // below one created earlier in this loop.
    GameObject* o = engine.CreateObject(d.name, d.parent < 0 ? parent : objects[d.parent], d.rect);
    if (d.tag != "Untagged") o->SetTag(d.tag);
    o->SetLayer(d.layer);
    ApplyPose(d, *o->transform());
    if (!d.active) o->SetActive(false);
    objects[i] = o;
  }
  // Every component exists before any field is set, so references can point anywhere.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    const TemplateComponent& d = components_[i];
    Component* c = objects[d.object]->AddComponent(d.type->Create());
    if (!d.enabled) c->SetEnabled(false);
    components[i] = c;
  }
  // Indices count from each field's own bases: with an objectBase of 5, target object 2 is
  // objects[7].
  for (std::size_t i = 0; i < components_.size(); ++i)
    for (const TemplateField& f : components_[i].fields)
      f.apply(*components[i], {objects.data() + f.objectBase, components.data() + f.componentBase});
  return objects.empty() ? nullptr : objects[0];
}

const std::string& TemplateHandle::path() const {
  // Static, so the returned reference stays valid for an empty handle.
  static const std::string kNone;
  return t_ ? t_->path() : kNone;
}

GameObject* TemplateHandle::Instantiate(Engine& engine, GameObject* parent) const {
  if (!t_) {
    log::Error("cannot instantiate an empty template handle");
    return nullptr;
  }
  return t_->Instantiate(engine, parent);
}

}  // namespace tw

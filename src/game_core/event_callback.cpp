#include "game_core/event_callback.h"

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace tw {

bool EventCallback::SameAs(const EventCallback& o) const {
  return hasTarget_ == o.hasTarget_ && target_.same(o.target_) && key_ == o.key_;
}

bool EventCallback::alive() const {
  if (!hasTarget_) return true;
  Object* object = target_.get();
  if (!object) return false;
  // Destroy is deferred to the end of the frame; a listener marked for it is already gone.
  if (auto* c = dynamic_cast<Component*>(object)) return !c->isDestroyed() && (!c->gameObject() || !c->gameObject()->isDestroyed());
  if (auto* g = dynamic_cast<GameObject*>(object)) return !g->isDestroyed();
  return true;
}

}  // namespace tw

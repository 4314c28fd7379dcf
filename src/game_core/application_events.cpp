/*
 * Passes pause, focus and quit to the components that implement ApplicationListener, through one
 * shared walk over a snapshot of the engine's components.
 */
#include "game_core/application_events.h"

#include "platform/core/component_cast.h"
#include "platform/core/engine.h"

namespace tw {

namespace {

template <class F>
void Send(Engine& engine, F call) {
  // A copy: a listener may create or destroy components.
  const std::vector<Component*> all = engine.allComponents();
  // The refs let the loop skip a component that an earlier listener destroyed; one created during
  // the walk is not in the copy and misses this event.
  std::vector<Ref<Component>> live(all.begin(), all.end());
  for (auto& ref : live)
    if (Component* c = ref.get(); c && !c->isDestroyed())
      if (auto* l = ComponentCast<ApplicationListener>(c)) call(*l);
}

}  // namespace

void SendApplicationPause(Engine& engine, bool paused) {
  Send(engine, [paused](ApplicationListener& l) { l.OnApplicationPause(paused); });
}
void SendApplicationFocus(Engine& engine, bool focused) {
  Send(engine, [focused](ApplicationListener& l) { l.OnApplicationFocus(focused); });
}
void SendApplicationQuit(Engine& engine) {
  Send(engine, [](ApplicationListener& l) { l.OnApplicationQuit(); });
}

}  // namespace tw

#include "platform/ui/canvas_group.h"

#include "platform/core/game_object.h"

namespace tw {

namespace {
// Visits the groups that act on `object`, nearest first, until `visit` returns false or
// a group ignores its parents.
template <class F>
void ForEachGroup(const GameObject& object, F&& visit) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    bool stop = false;
    // Asked for every graphic drawn, every frame: walk the components in place.
    for (const auto& c : o->components()) {
      auto* g = dynamic_cast<CanvasGroup*>(c.get());
      if (!g || g->isDestroyed() || !g->enabled()) continue;
      if (!visit(*g)) return;
      stop = stop || g->ignoreParentGroups();
    }
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::AlphaAt(const GameObject& object) {
  float a = 1;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    a *= g.alpha();
    return true;
  });
  return a;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
  bool on = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { return on = g.interactable(); });
  return on;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
  bool on = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { return on = g.blocksRaycasts(); });
  return on;
}

}  // namespace tw

#include "platform/ui/canvas_group.h"

#include <atomic>

#include "platform/core/game_object.h"

namespace tw {

namespace {
// Groups alive in the process. Every graphic drawn asks for its alpha every frame; a UI
// built without any group (most overlays) then has nothing to walk.
std::atomic<int> gLiveGroups{0};

// Visits the groups that act on `object`, nearest first, until `visit` returns false or
// a group ignores its parents.
template <class F>
void ForEachGroup(const GameObject& object, F&& visit) {
  if (gLiveGroups.load(std::memory_order_relaxed) == 0) return;
  for (const GameObject* o = &object; o; o = o->parent()) {
    bool stop = false;
    // Asked for every graphic drawn, every frame: walk the components in place.
    for (const auto& c : o->components()) {
      auto* g = ComponentCast<CanvasGroup>(c.get());
      if (!g || g->isDestroyed() || !g->enabled()) continue;
      if (!visit(*g)) return;
      stop = stop || g->ignoreParentGroups();
    }
    if (stop) return;
  }
}
}  // namespace

CanvasGroup::CanvasGroup() { gLiveGroups.fetch_add(1, std::memory_order_relaxed); }
CanvasGroup::~CanvasGroup() { gLiveGroups.fetch_sub(1, std::memory_order_relaxed); }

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

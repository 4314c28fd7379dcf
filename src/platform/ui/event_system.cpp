#include "platform/ui/event_system.h"

#include <algorithm>
#include <memory>

#include "platform/input/input.h"
#include "platform/ui/execute_events.h"
#include "platform/ui/ui_raycaster.h"

namespace tw {

using namespace ui_events;

EventSystem::EventSystem(Engine& engine)
    : engine_(engine), input_(Input::Of(engine)), raycaster_(&UiRaycast) {
  input_.SetPointerOverUIHook([this](int finger) { return IsPointerOverGameObject(finger); });
}

// The hook stays in Input: both die together with the engine, which asks nothing of
// either while it tears them down, and Input may already be gone here.
EventSystem::~EventSystem() = default;

EventSystem& EventSystem::Of(Engine& engine) {
  if (auto* s = engine.GetSystem<EventSystem>()) return *s;
  Input::Of(engine);
  return *engine.AddSystem(std::make_unique<EventSystem>(engine));
}

void EventSystem::SetRaycaster(Raycaster raycaster) {
  raycaster_ = raycaster ? std::move(raycaster) : Raycaster(&UiRaycast);
}

GameObject* EventSystem::Raycast(Vec2 screen) const { return raycaster_(engine_, screen); }

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
  if (fingerId < 0) return Raycast(input_.mousePosition()) != nullptr;
  if (const PointerEventData* p = pointer(fingerId)) return p->pointerCurrentRaycast.get() != nullptr;
  for (int i = 0; i < input_.touchCount(); ++i)
    if (input_.GetTouch(i).fingerId == fingerId) return Raycast(input_.GetTouch(i).position) != nullptr;
  return false;
}

const PointerEventData* EventSystem::pointer(int fingerId) const {
  auto it = pointers_.find(fingerId);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

void EventSystem::BeginFrame(Engine&) {
  for (auto& [id, p] : pointers_) p.seen = false;
  for (int i = 0; i < input_.touchCount(); ++i) {
    const Touch& t = input_.GetTouch(i);
    auto found = pointers_.find(t.fingerId);
    if (t.phase == TouchPhase::Began && found != pointers_.end()) {
      // The finger lifted and came down again before we saw the lift: finish the old press.
      Release(found->second, true);
      pointers_.erase(found);
      found = pointers_.end();
    }
    if (found == pointers_.end()) {
      found = pointers_.emplace(t.fingerId, Pointer{}).first;
      found->second.data.pointerId = t.fingerId;
      found->second.data.position = t.position;
      found->second.data.pressPosition = t.position;
    }
    Pointer& p = found->second;
    p.seen = true;
    p.data.delta = t.position - p.data.position;
    p.data.position = t.position;
    p.data.pointerCurrentRaycast = Raycast(t.position);
    switch (t.phase) {
      case TouchPhase::Began:
        Press(p);
        Drag(p);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        Move(p, p.data.pointerCurrentRaycast.get());
        Drag(p);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        Drag(p);  // the last bit of movement still reaches the dragged item
        Release(p, t.phase == TouchPhase::Canceled);
        p.seen = false;
        break;
    }
  }
  // Fingers that vanished without an end (or ended this frame) are finished and forgotten.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    if (it->second.seen) {
      ++it;
      continue;
    }
    if (it->second.data.pointerPress || it->second.data.pointerDrag || !it->second.hovered.empty())
      Release(it->second, true);
    it = pointers_.erase(it);
  }
}

void EventSystem::Press(Pointer& p) {
  PointerEventData& d = p.data;
  GameObject* hit = d.pointerCurrentRaycast.get();
  d.pressPosition = d.position;
  d.delta = {};
  d.eligibleForClick = true;
  d.dragging = false;
  Move(p, hit);
  GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
      hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  // An element that only takes clicks still counts as pressed, or it could never click.
  if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(hit);
  d.pointerPress = pressed;
  d.rawPointerPress = hit;
  d.pointerDrag = GetEventHandler<IDragHandler>(hit);
}

void EventSystem::Move(Pointer& p, GameObject* target) {
  PointerEventData& d = p.data;
  std::vector<GameObject*> chain;
  for (GameObject* o = target; o; o = o->parent()) chain.push_back(o);
  auto inChain = [&](GameObject* o) { return std::find(chain.begin(), chain.end(), o) != chain.end(); };
  // Exits first, innermost first, for what the pointer has left.
  std::vector<Ref<GameObject>> kept;
  for (const Ref<GameObject>& ref : p.hovered) {
    GameObject* o = ref.get();
    if (!o) continue;
    if (inChain(o)) {
      kept.push_back(ref);
      continue;
    }
    Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
  }
  auto wasHovered = [&](GameObject* o) {
    return std::any_of(kept.begin(), kept.end(), [&](const Ref<GameObject>& r) { return r.get() == o; });
  };
  std::vector<Ref<GameObject>> now;
  d.pointerEnter = target;
  for (GameObject* o : chain) {
    if (!wasHovered(o))
      Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
    now.emplace_back(o);
  }
  p.hovered = std::move(now);
}

void EventSystem::Drag(Pointer& p) {
  PointerEventData& d = p.data;
  GameObject* dragObject = d.pointerDrag.get();
  if (!dragObject) return;
  if (!d.dragging) {
    const Vec2 travel = d.position - d.pressPosition;
    if (travel.SqrLength() < dragThreshold_ * dragThreshold_) return;
    d.dragging = true;
    d.eligibleForClick = false;
    Execute<IBeginDragHandler>(dragObject, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    // A press on something else (a button inside a draggable list) is let go: no click.
    if (GameObject* pressed = d.pointerPress.get(); pressed && pressed != dragObject) {
      Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
      d.pointerPress = nullptr;
      d.rawPointerPress = nullptr;
    }
  }
  if (d.delta.SqrLength() > 0 && d.pointerDrag)
    Execute<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(Pointer& p, bool canceled) {
  PointerEventData& d = p.data;
  GameObject* hit = d.pointerCurrentRaycast.get();
  d.canceled = canceled;
  if (GameObject* pressed = d.pointerPress.get()) {
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // A click needs the lift over the same element that took the press.
    if (!canceled && d.eligibleForClick && d.pointerPress.get() == pressed &&
        GetEventHandler<IPointerClickHandler>(hit) == pressed)
      Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  }
  if (d.dragging) {
    if (!canceled)
      ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(d); });
    if (GameObject* dragged = d.pointerDrag.get())
      Execute<IEndDragHandler>(dragged, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  }
  d.eligibleForClick = false;
  d.canceled = false;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  d.dragging = false;
  d.pointerDrag = nullptr;
  // A lifted finger is over nothing any more.
  Move(p, nullptr);
}

}  // namespace tw

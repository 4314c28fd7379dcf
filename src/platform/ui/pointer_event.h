#pragma once
// What the UI event system tells a handler about one pointer, and the handler interfaces.
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace tw {

class GameObject;

/// One finger's state as the event system sees it. Positions and deltas are screen pixels
/// (origin bottom left, y up). Lifetime: owned by the EventSystem for as long as the finger
/// is down; handlers get it by reference for the length of one call and must not keep it.
struct PointerEventData {
  int pointerId = 0;
  Vec2 position{};
  Vec2 delta{};
  Vec2 pressPosition{};
  /// The topmost element that blocks raycasts under the pointer now (the raw hit).
  Ref<GameObject> pointerCurrentRaycast;
  /// The element that took the pointer-down (or would take the click).
  Ref<GameObject> pointerPress;
  /// What the finger first came down on, before any handler lookup.
  Ref<GameObject> rawPointerPress;
  /// The element that handles the drag; set at the press, kept until the finger lifts.
  Ref<GameObject> pointerDrag;
  /// The element the pointer is over and has been told about (enter sent, exit not yet).
  Ref<GameObject> pointerEnter;
  bool dragging = false;
  /// Still a candidate for a click: no drag has started since the press.
  bool eligibleForClick = false;
  /// The system took the finger away (no lift): true while its pointer-up and end-drag go out.
  bool canceled = false;
};

// Handler interfaces. A component implements the ones it wants; the event system finds the
// nearest enabled, active one from the element hit up through its parents.
struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData&) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData&) = 0;
};
struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData&) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData&) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData&) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData&) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData&) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData&) = 0;
};
struct IDropHandler {
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData&) = 0;
};

}  // namespace tw

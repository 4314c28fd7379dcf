/*
 * Polls input each frame and turns the first touch's phase into a select, drag or release call on
 * the bound handler. Update tests the handler's isActive flag; the touch and mouse paths test only
 * that a handler exists, so calling them directly bypasses that switch.
 */
#include "game_core/input_manager.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace tw {

void InputManager::Update() {
  InputHandler* h = handle.get();
  if (h && h->isActive) DeviceHandleInput();
}

void InputManager::DeviceHandleInput() {
  InputHandler* h = handle.get();
  const Input& input = Input::Of(engine());
  if (!h || input.touchCount() == 0) return;
  switch (input.GetTouch(0).phase) {
    case TouchPhase::Began: h->OnSelect(); break;
    case TouchPhase::Moved: h->OnDrag(); break;
    case TouchPhase::Ended: h->OnRelease(); break;
    case TouchPhase::Stationary:
    case TouchPhase::Canceled: break;
  }
}

void InputManager::EditorHandleInput() {
  InputHandler* h = handle.get();
  const Input& input = Input::Of(engine());
  if (!h || input.touchCount() > 0) return;
  // Button changes are tested before movement, so a frame with both a press and a move reports
  // only the press.
  if (input.GetMouseButtonDown(0))
    h->OnSelect();
  else if (input.GetMouseButtonUp(0))
    h->OnRelease();
  else if (HasMouseMoved())
    h->OnDrag();
}

bool InputManager::HasMouseMoved() const {
  const Input& input = Input::Of(engine());
  return input.GetAxis(MOUSE_X) != 0 || input.GetAxis(MOUSE_Y) != 0;
}

}  // namespace tw

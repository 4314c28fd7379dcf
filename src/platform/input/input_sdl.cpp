// SDL events to the input queue. Kept apart so only this file sees SDL's headers.
#include <SDL.h>

#include <algorithm>

#include "platform/input/input.h"

namespace tw {

namespace {
int MouseButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

bool MapKey(SDL_Keycode code, Key& key) {
  switch (code) {
    // The phone's back button arrives as AC_BACK and means what Escape means.
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: key = Key::Escape; return true;
    case SDLK_LCTRL: key = Key::LeftControl; return true;
    default: return false;
  }
}
}  // namespace

int Input::SdlFingerId(std::int64_t touch, std::int64_t finger, bool create, bool release) {
  auto it = std::find_if(sdlFingers_.begin(), sdlFingers_.end(),
                         [&](const SdlFinger& f) { return f.touch == touch && f.finger == finger; });
  if (it == sdlFingers_.end()) {
    if (!create) return -1;
    const int id = FreeFingerId();
    sdlFingers_.push_back({touch, finger, id});
    return id;
  }
  const int id = it->id;
  if (release) sdlFingers_.erase(it);
  return id;
}

void Input::HandleSdlEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      // Touch screens also send mouse events made from the first finger; the finger
      // events already carry them.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      MouseMove(WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      const int b = MouseButtonIndex(e.button.button);
      if (b < 0) return;
      MouseButton(b, e.type == SDL_MOUSEBUTTONDOWN,
                  WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      float notches = e.wheel.preciseY;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      Wheel(notches);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger events that SDL makes from the mouse would be the mouse twice.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      const bool down = e.type == SDL_FINGERDOWN, up = e.type == SDL_FINGERUP;
      const int id = SdlFingerId(e.tfinger.touchId, e.tfinger.fingerId, down, up);
      if (id < 0) return;
      const Vec2 p = WindowToScreen(e.tfinger.x * windowWidth_, e.tfinger.y * windowHeight_);
      if (down)
        FingerDown(id, p);
      else if (up)
        FingerUp(id, p);
      else
        FingerMove(id, p);
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      Key key;
      if (e.key.repeat || !MapKey(e.key.keysym.sym, key)) return;
      KeyEvent(key, e.type == SDL_KEYDOWN);
      return;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        FocusLost();
      else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        SetWindowSize(static_cast<float>(e.window.data1), static_cast<float>(e.window.data2));
      return;
    default: return;
  }
}

}  // namespace tw

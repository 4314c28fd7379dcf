/*
 * Opens the SDL window, with a 9:16 default size when none is given, and turns SDL's event queue
 * into handler calls. Create pairs one start of the video subsystem with one stop, made on its own
 * failure paths or by the destructor. PumpEvents feeds each queued event to Dispatch, which first
 * updates the window's flags and the Screen, then passes the event to the listeners.
 */
#include "platform/render/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/log/log.h"
#include "platform/render/screen.h"

namespace tw {

namespace {

// Portrait 9:16 at 90 % of the usable desktop height, never wider than the desktop.
void DefaultSize(int& w, int& h) {
  w = 540;
  h = 960;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return;
  // A usable area of 1920x1040 gives h = 936 and w = 526; one of 400x1000 first gives 506x900, too
  // wide for the 360 allowed, so it becomes 360x640.
  h = std::max(320, usable.h * 9 / 10);
  w = h * 9 / 16;
  if (w > usable.w * 9 / 10) {
    w = std::max(180, usable.w * 9 / 10);
    h = w * 16 / 9;
  }
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("cannot start the video subsystem: ") + SDL_GetError();
    return nullptr;
  }
  // With no display to reach, SDL falls back to a driver that draws where nobody sees it; the
  // game would then play on unseen and exit 0. That is only right when it was asked for.
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // SDL also answers this hint from the environment variable of the same name, so either way of
  // asking counts.
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
    if (error) {
      const char* display = std::getenv("DISPLAY");
      *error = "no display to open the window on (DISPLAY is " +
               (display ? "'" + std::string(display) + "'" : std::string("not set")) +
               "; only the invisible '" + std::string(driver) + "' video driver started)";
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  int w = options.width, h = options.height;
  // One non-positive side replaces both: 800x0 opens at the default size, not 800 wide.
  if (w <= 0 || h <= 0) DefaultSize(w, h);
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  SDL_Window* sdl = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!sdl) {
    if (error) *error = std::string("cannot open the window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(sdl, 180, 320);
  // From here the destructor owns the SDL window and the subsystem stop, so later exits need no
  // cleanup of their own.
  std::unique_ptr<Window> window(new Window(sdl));
  window->UpdateScreen();
  return window;
}

Window::~Window() {
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::AddEventListener(EventListener listener) {
  // Ids count up from 1 and are not reused, so removing an old id cannot hit a newer listener.
  listeners_.push_back({nextListener_, std::move(listener)});
  return nextListener_++;
}

void Window::RemoveEventListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Window::UpdateScreen() {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetWindowSizeInPixels(window_, &pw, &ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  // Both sizes are needed because high-DPI displays separate them: 540x960 points at double
  // density is 1080x1920 pixels.
  Screen::SetOutput(pw, ph, ww, wh);
}

void Window::Dispatch(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    // SDL can follow a window close with SDL_QUIT; the flag lets the handler run only once.
    if (!quit_) {
      quit_ = true;
      if (onQuit_) onQuit_();
    }
  } else if (event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(window_)) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESIZED:
        UpdateScreen();
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        // The flag changes after the handler, so minimized() still gives the old state inside it;
        // focus works likewise.
        if (!minimized_ && onMinimize_) onMinimize_(true);
        minimized_ = true;
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        if (minimized_ && onMinimize_) onMinimize_(false);
        minimized_ = false;
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (!focused_ && onFocus_) onFocus_(true);
        focused_ = true;
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        if (focused_ && onFocus_) onFocus_(false);
        focused_ = false;
        break;
      case SDL_WINDOWEVENT_CLOSE:
        // One window is the whole game: closing it is quitting.
        if (!quit_) {
          quit_ = true;
          if (onQuit_) onQuit_();
        }
        break;
      default:
        break;
    }
  }
  // Copy: a listener may register or remove listeners while it runs.
  auto listeners = listeners_;
  // A listener removed during this loop still gets the current event; one added starts with the
  // next.
  for (auto& l : listeners) l.fn(event);
}

bool Window::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Dispatch(event);
  return !quit_;
}

}  // namespace tw
